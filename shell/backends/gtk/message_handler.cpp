#include "shell/backends/gtk/message_handler.hpp"

#include <string>

#include "shell/backends/gtk/application.hpp"
#include "shell/backends/gtk/gobject_ref.hpp"
#include "shell/backends/gtk/shell_bridge.hpp"
#include "shell/bridge/bridge_script.hpp"

namespace vitrail::gtk {
namespace {

const std::string signal_name =
    "script-message-with-reply-received::" + std::string(bridge::message_handler_name);

// The relay posts one JSON text per call; it is read with its length, so that a text holding a
// NUL is read whole (and refused by the reader) rather than cut short.
std::string_view text_of(GBytes* bytes) {
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    return {data == nullptr ? "" : data, size};
}

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                    gpointer widget) {
    const WebView* web_view = web_view_of(WEBKIT_WEB_VIEW(widget));
    if (web_view == nullptr) {
        webkit_script_message_reply_return_error_message(reply, "The web view is going away");
        return TRUE;
    }
    if (jsc_value_is_string(value) == FALSE) {
        webkit_script_message_reply_return_error_message(reply,
                                                         "The bridge message must be a JSON text");
        return TRUE;
    }
    const BytesRef message(jsc_value_to_string_as_bytes(value));
    const std::string answer = web_view->window->application->bridge->bridge().dispatch(
        text_of(message.get()), {web_view->window->label, web_view->label});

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
