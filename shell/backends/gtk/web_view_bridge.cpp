#include "shell/backends/gtk/web_view_bridge.hpp"

#include <optional>
#include <string>

#include "shell/backends/gtk/application.hpp"
#include "shell/backends/gtk/gobject_ref.hpp"
#include "shell/bridge/bridge.hpp"
#include "shell/bridge/hex.hpp"
#include "shell/bridge/page_reply.hpp"

namespace vitrail::gtk {
namespace {

// In every frame, at document start, so that the interface is there before any script of the
// page runs.
void add_script(WebKitUserContentManager* manager, const std::string& source, const char* world) {
    g_autoptr(WebKitUserScript) script =
        world == nullptr
            ? webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr)
            : webkit_user_script_new_for_world(
                  source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                  WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
}

// A committed load has replaced the document (and every frame in it): what the old page held
// in the bridge must not be reachable by the new one.
void on_load_changed(WebKitWebView* widget, WebKitLoadEvent event, gpointer) {
    if (event != WEBKIT_LOAD_COMMITTED) return;
    if (WebView* web_view = web_view_of(widget)) forget_page(*web_view);
}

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
    return web_view.bridge->dispatch({web_view.window->label, web_view.label, *frame_id,
                                      text_of(origin.get()), text_of(href.get())},
                                     text_of(message.get()));
}

// Each message is answered at once, on the main thread, to the relay that posted it.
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

const std::string message_signal =
    "script-message-with-reply-received::" + std::string(bridge::message_handler_name);

// The relay ignores a frame number that is not its own document's, so an event for a document
// that has since been replaced is dropped there.
constexpr const char* delivery_call = "window.__vitrailDeliver(frame, message);";

// Nothing waits for the outcome; a page without the relay (its scripts are off, or it has gone)
// fails the call, which only the log hears of.
void on_delivered(GObject* widget, GAsyncResult* result, gpointer) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(JSCValue) value = webkit_web_view_call_async_javascript_function_finish(
        WEBKIT_WEB_VIEW(widget), result, &error);
    if (error != nullptr) g_debug("an event was not delivered: %s", error->message);
}

}  // namespace

void attach_bridge(WebView& web_view) {
    const bridge::Bridge& bridge = *web_view.bridge;
    WebKitUserContentManager* manager = web_view.content_manager.get();
    // Only the isolated world gets the handler: the page's own world has no way to post.
    webkit_user_content_manager_register_script_message_handler_with_reply(
        manager, bridge::message_handler_name, bridge::script_world_name);
    add_script(manager, bridge.page_script(), nullptr);
    add_script(manager, bridge.isolated_script(), bridge::script_world_name);
    // Tied to the widget, so that a message that comes while the widget is finalized finds no
    // handler rather than a freed record.
    g_signal_connect_object(manager, message_signal.c_str(), G_CALLBACK(on_message),
                            web_view.widget, GConnectFlags(0));
    g_signal_connect(web_view.widget, "load-changed", G_CALLBACK(on_load_changed), nullptr);
}

void forget_page(WebView& web_view) { web_view.bridge->forget_webview(web_view.label); }

void WebViewDelivery::deliver(std::string_view webview_label, std::uint64_t frame,
                              std::string_view message) {
    const WebView* web_view = web_view_labelled(application_, webview_label);
    if (web_view == nullptr) return;
    // As the relay writes its frame number.
    const std::string frame_text = bridge::hex64_text(frame);
    const std::string message_text(message);
    GVariantDict arguments;
    g_variant_dict_init(&arguments, nullptr);
    g_variant_dict_insert(&arguments, "frame", "s", frame_text.c_str());
    g_variant_dict_insert(&arguments, "message", "s", message_text.c_str());
    webkit_web_view_call_async_javascript_function(
        web_view->widget, delivery_call, -1, g_variant_dict_end(&arguments),
        bridge::script_world_name, nullptr, nullptr, on_delivered, nullptr);
}

}  // namespace vitrail::gtk
