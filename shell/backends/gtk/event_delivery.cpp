#include "shell/backends/gtk/event_delivery.hpp"

#include <string>

#include "shell/backends/gtk/application.hpp"
#include "shell/bridge/bridge_script.hpp"
#include "shell/bridge/hex.hpp"

namespace vitrail::gtk {
namespace {

// The relay ignores a frame number that is not its own document's, so an event for a document
// that has since been replaced is dropped there.
constexpr const char* delivery_call = "window.__vitrailDeliver(frame, message);";

}  // namespace

void WebViewEventDelivery::deliver(std::string_view webview_label, std::uint64_t frame,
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
    // Nothing waits for the outcome: a page without the relay (its scripts are off) drops it.
    webkit_web_view_call_async_javascript_function(
        web_view->widget, delivery_call, -1, g_variant_dict_end(&arguments),
        bridge::script_world_name, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace vitrail::gtk
