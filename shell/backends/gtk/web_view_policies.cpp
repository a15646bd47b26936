#include "shell/backends/gtk/web_view_policies.hpp"

#include <gio/gio.h>

#include "shell/backends/gtk/load_failures.hpp"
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

// The address the web view is there for: the one that failed while its error page shows, else
// the page it shows, else (a process that died before anything committed) its first address.
std::string page_address(WebKitWebView* widget, const WebView& web_view) {
    if (web_view.failed_load) return web_view.failed_load->address;
    const char* current = webkit_web_view_get_uri(widget);
    return current == nullptr || *current == '\0' ? web_view.first_address : current;
}

void reload(WebKitWebView* widget, const WebView& web_view) {
    const char* current = webkit_web_view_get_uri(widget);
    const std::string address = page_address(widget, web_view);
    if (current != nullptr && address == current) {
        webkit_web_view_reload(widget);
    } else {
        webkit_web_view_load_uri(widget, address.c_str());
    }
}

void on_web_process_terminated(WebKitWebView* widget, WebKitWebProcessTerminationReason, gpointer) {
    WebView* web_view = web_view_of(widget);
    if (web_view == nullptr) return;  // its window is going away
    switch (web_view->crashes.crashed(CrashReloads::Clock::now())) {
        case CrashReloads::Answer::reload:
            return reload(widget, *web_view);
        case CrashReloads::Answer::error_page:
            return show_error_page(*web_view, PageFailure::crashed,
                                   page_address(widget, *web_view));
        case CrashReloads::Answer::nothing:
            return;
    }
}

// A load that starts is the page's navigation, but for the error page's own; it takes the error
// page away.
void on_load_changed(WebKitWebView* widget, WebKitLoadEvent event, gpointer) {
    WebView* web_view = web_view_of(widget);
    if (event != WEBKIT_LOAD_STARTED || web_view == nullptr) return;
    if (web_view->error_page_loading) {
        web_view->error_page_loading = false;
        return;
    }
    web_view->failed_load.reset();
    web_view->crashes.navigated();
}

}  // namespace

CrashReloads::Answer CrashReloads::crashed(Clock::time_point now) {
    if (stopped_) return Answer::nothing;
    std::erase_if(reloads_, [&](Clock::time_point at) { return now - at >= period; });
    if (reloads_.size() < most_reloads) {
        reloads_.push_back(now);
        return Answer::reload;
    }
    stopped_ = true;
    return Answer::error_page;
}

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
    g_signal_connect(web_view.widget, "load-changed", G_CALLBACK(on_load_changed), nullptr);
}

}  // namespace vitrail::gtk
