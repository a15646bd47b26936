#include "shell/backends/gtk/bridge_attachment.hpp"

#include <string>

#include "shell/backends/gtk/application.hpp"
#include "shell/backends/gtk/message_handler.hpp"
#include "shell/backends/gtk/shell_bridge.hpp"
#include "shell/bridge/bridge_script.hpp"

namespace vitrail::gtk {
namespace {

// In every frame, at document start, so that the interface is there before any script of the
// page runs.
void add_script(WebKitUserContentManager* manager, const std::string& source, const char* world) {
    WebKitUserScript* script =
        world == nullptr
            ? webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr)
            : webkit_user_script_new_for_world(
                  source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                  WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
}

// A committed load has replaced the document (and every frame in it): what the old page held
// in the bridge must not be reachable by the new one.
void on_load_changed(WebKitWebView* widget, WebKitLoadEvent event, gpointer) {
    if (event != WEBKIT_LOAD_COMMITTED) return;
    if (WebView* web_view = web_view_of(widget)) forget_page(*web_view);
}

}  // namespace

void attach_bridge(WebView& web_view) {
    const bridge::Bridge& bridge = web_view.window->application->bridge->bridge();
    WebKitUserContentManager* manager = web_view.content_manager.get();
    // Only the isolated world gets the handler: the page's own world has no way to post.
    webkit_user_content_manager_register_script_message_handler_with_reply(
        manager, bridge::message_handler_name, bridge::script_world_name);
    add_script(manager, bridge.page_script(), nullptr);
    add_script(manager, bridge.isolated_script(), bridge::script_world_name);
    handle_page_messages(web_view);
    g_signal_connect(web_view.widget, "load-changed", G_CALLBACK(on_load_changed), nullptr);
}

void forget_page(WebView& web_view) {
    web_view.window->application->bridge->forget_webview(web_view.label);
}

}  // namespace vitrail::gtk
