#pragma once
// The command bridge as the GTK backend runs it: the host's facets over the application's
// windows (windows and web views, menus, tray icons, images, directories), the delivery of events
// to a web view's frames, and the bridge over them. Made once, before the first window, and kept
// as long as the application.

#include <expected>
#include <memory>
#include <string_view>

#include "shell/backends/gtk/application_window_shell.hpp"
#include "shell/backends/gtk/event_delivery.hpp"
#include "shell/backends/gtk/gtk_windows.hpp"
#include "shell/backends/gtk/host/gtk_directories.hpp"
#include "shell/backends/gtk/host/gtk_images.hpp"
#include "shell/backends/gtk/host/gtk_menus.hpp"
#include "shell/backends/gtk/host/gtk_tray.hpp"
#include "shell/backends/gtk/host/menu_widgets.hpp"
#include "shell/bridge/bridge.hpp"
#include "shell/shell.hpp"

namespace vitrail::gtk {

class ShellBridge {
public:
    ShellBridge(Application& application, bridge::InvokeKey invoke_key);
    ShellBridge(const ShellBridge&) = delete;
    ShellBridge& operator=(const ShellBridge&) = delete;

    bridge::Bridge& bridge() noexcept { return bridge_; }
    // Where the backend's window and desktop events go.
    host::Events& events() noexcept { return bridge_.events(); }
    GtkMenus& menus() noexcept { return facets_->menus; }

    // The web view's page was replaced, or the web view is going: its listeners, channels and
    // resources go.
    void forget_webview(std::string_view label) { bridge_.forget_webview(label); }

private:
    struct Facets {
        Facets(Application& application, const host::Reports& reports);
        host::Facets facets() noexcept;

        GtkWindows windows;
        ApplicationWindowShell window_shell;
        GtkImages images;
        GtkDirectories directories;
        MenuWidgets menu_widgets;
        GtkMenus menus;
        GtkTray tray;
    };

    WebViewEventDelivery delivery_;
    std::unique_ptr<Facets> facets_;  // made by the bridge, as it is made
    bridge::Bridge bridge_;
};

// The bridge with a fresh invoke key; an error when the system's random source cannot be read.
std::expected<std::unique_ptr<ShellBridge>, ShellError> make_shell_bridge(Application& application);

}  // namespace vitrail::gtk
