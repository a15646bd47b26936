#include "shell/backends/gtk/web_view_policies.hpp"

#include <gio/gio.h>

#include "shell/backends/gtk/web_view.hpp"
#include "support/url/url.hpp"

namespace vitrail::gtk {
namespace {

// The browser is started without waiting for it. No page waits for it either, so a browser that
// cannot be started is told to the log alone.
void on_browser_started(GObject*, GAsyncResult* result, gpointer) {
    g_autoptr(GError) error = nullptr;
    if (g_app_info_launch_default_for_uri_finish(result, &error) == FALSE)
        g_warning("the desktop's default browser cannot be started: %s", error->message);
}

void hand_to_browser(const char* address) {
    g_app_info_launch_default_for_uri_async(address, nullptr, nullptr, on_browser_started, nullptr);
}

GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer) {
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* address = webkit_uri_request_get_uri(request);
    if (address != nullptr && opens_in_browser(address)) hand_to_browser(address);
    return nullptr;
}

gboolean on_permission_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
    webkit_permission_request_deny(request);
    return TRUE;
}

void on_web_process_terminated(WebKitWebView* widget, WebKitWebProcessTerminationReason, gpointer) {
    const WebView* web_view = web_view_of(widget);
    if (web_view == nullptr) return;  // its window is going away
    // A process that died before anything committed leaves no page to reload.
    const char* current = webkit_web_view_get_uri(widget);
    if (current == nullptr || *current == '\0') {
        webkit_web_view_load_uri(widget, web_view->first_address.c_str());
    } else {
        webkit_web_view_reload(widget);
    }
}

}  // namespace

bool opens_in_browser(std::string_view address) {
    const auto url = lumi::url::parse_url(address);
    return url && (url->scheme == "https" || url->scheme == "http");
}

void apply_web_view_policies(WebView& web_view) {
    g_signal_connect(web_view.widget, "create", G_CALLBACK(on_create), nullptr);
    g_signal_connect(web_view.widget, "permission-request", G_CALLBACK(on_permission_request),
                     nullptr);
    g_signal_connect(web_view.widget, "web-process-terminated",
                     G_CALLBACK(on_web_process_terminated), nullptr);
}

}  // namespace vitrail::gtk
