#pragma once
// One web view of a window, made from the window's settings. Every web view of the shell is made
// here, and here alone its user content manager is created and handed to it: whatever a web view
// must carry into every frame (scripts, script-message handlers) is added to that manager.

#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "context/config/window_settings.hpp"
#include "shell/backends/gtk/gobject_ref.hpp"
#include "shell/backends/gtk/load_failures.hpp"
#include "shell/backends/gtk/web_view_policies.hpp"
#include "shell/bridge/bridge.hpp"

namespace vitrail::gtk {

struct Window;

struct WebView {
    std::string label;
    Window* window = nullptr;         // the window that holds it
    WebKitWebView* widget = nullptr;  // held by the window's layout; gone with the window
    ObjectRef<WebKitUserContentManager> content_manager{};
    std::string first_address{};              // what it loaded first
    bridge::Bridge* bridge = nullptr;         // where its frames' calls go: the run's bridge
    CrashReloads crashes{};                   // how its web process's crashes are answered
    Rgb error_page_background = white;        // the window's colour, which its error pages are on
    std::optional<FailedLoad> failed_load{};  // what its error page shows, while it does
    bool error_page_loading = false;          // the error page is on its way, not a navigation
};

// The record of a web view the shell made; null for any other, and once its record is dropped.
WebView* web_view_of(WebKitWebView* widget) noexcept;

// Unlinks the widget from its record before the record goes, while GTK may still emit
// signals on the widget as it is destroyed.
void unlink_record(WebView& web_view) noexcept;

// The address a web view loads for its window's `url`: an external URL as it stands; an
// application path under the own-pages origin ("index.html" gives
// "lumidraft://localhost/index.html"), which it can never leave.
std::string first_address_of(const config::WebviewUrl& url);

// Makes the web view in `context` with the settings' user agent, developer tools, scripts and
// background colour, its policies (shell/backends/gtk/web_view_policies.hpp) and `bridge`
// (web_view_bridge.hpp). It is not packed anywhere and loads nothing yet: see load_first_address.
std::unique_ptr<WebView> make_web_view(Window& window, WebKitWebContext* context,
                                       const config::WindowSettings& settings,
                                       bridge::Bridge& bridge);

void load_first_address(WebView& web_view);

}  // namespace vitrail::gtk
