#include "shell/backends/gtk/message_handler.hpp"

#include <string>

#include "shell/backends/gtk/application.hpp"
#include "shell/backends/gtk/gobject_ref.hpp"
#include "shell/backends/gtk/shell_bridge.hpp"
#include "shell/bridge/bridge_script.hpp"
#include "shell/bridge/hex.hpp"
#include "shell/bridge/page_reply.hpp"

namespace vitrail::gtk {
namespace {

const std::string signal_name =
    "script-message-with-reply-received::" + std::string(bridge::message_handler_name);

// The relay posts, for each call, its report of the frame and the message:
// {"frame": "<16 hex digits>", "origin": <self.origin>, "href": <location.href>, "message":
// <text>}. Each text is read with its length, so that a text holding a NUL is read whole (and
// refused by the bridge) rather than cut short.
BytesRef property_text(JSCValue* report, const char* name) {
    const auto property = adopt(jsc_value_object_get_property(report, name));
    if (!property || jsc_value_is_string(property.get()) == FALSE) return nullptr;
    return BytesRef(jsc_value_to_string_as_bytes(property.get()));
}

std::string_view text_of(GBytes* bytes) {
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    return {data == nullptr ? "" : data, size};
}

constexpr const char* malformed_report =
    "The bridge message must come as the relay's report: an object with the texts \"frame\" (16 "
    "lowercase hexadecimal digits), \"origin\", \"href\" and \"message\"";

std::string answer_to(const WebView& web_view, JSCValue* report) {
    if (jsc_value_is_object(report) == FALSE) return bridge::error_reply(malformed_report);
    const BytesRef frame = property_text(report, "frame");
    const BytesRef origin = property_text(report, "origin");
    const BytesRef href = property_text(report, "href");
    const BytesRef message = property_text(report, "message");
    const auto frame_id = frame ? bridge::parse_hex64(text_of(frame.get())) : std::nullopt;
    if (!frame_id || !origin || !href || !message) return bridge::error_reply(malformed_report);
    return web_view.window->application->bridge->bridge().dispatch(
        {web_view.window->label, web_view.label, *frame_id, text_of(origin.get()),
         text_of(href.get())},
        text_of(message.get()));
}

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                    gpointer widget) {
    const WebView* web_view = web_view_of(WEBKIT_WEB_VIEW(widget));
    if (web_view == nullptr) {
        webkit_script_message_reply_return_error_message(reply, "The web view is going away");
        return TRUE;
    }
    const std::string answer = answer_to(*web_view, value);
    const BytesRef answer_bytes(g_bytes_new_static(answer.data(), answer.size()));
    const auto result =
        adopt(jsc_value_new_string_from_bytes(jsc_value_get_context(value), answer_bytes.get()));
    webkit_script_message_reply_return_value(reply, result.get());
    return TRUE;
}

}  // namespace

void handle_page_messages(WebView& web_view) {
    // Tied to the widget, so that a message that comes while the widget is finalized finds no
    // handler rather than a freed record.
    g_signal_connect_object(web_view.content_manager.get(), signal_name.c_str(),
                            G_CALLBACK(on_message), web_view.widget, GConnectFlags(0));
}

}  // namespace vitrail::gtk
