#pragma once
// The command bridge as the GTK backend runs it: the host's facets over the application's
// windows (windows and web views, menus, tray icons, images, directories), the delivery of events
// to a web view's frames, and the bridge over them, which holds the event hub and the resources
// itself. Made once, before the first window, and kept as long as the application.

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
    explicit ShellBridge(Application& application);
    ShellBridge(const ShellBridge&) = delete;
    ShellBridge& operator=(const ShellBridge&) = delete;

    bridge::Bridge& bridge() noexcept { return *bridge_; }
    // Where the backend's window and desktop events go.
    host::Events& events() noexcept { return bridge_->events(); }
    GtkMenus& menus() noexcept { return menus_; }

    // The web view's page was replaced, or the web view is going: its listeners, channels and
    // resources go.
    void forget_webview(std::string_view label) { bridge_->forget_webview(label); }

private:
    friend std::expected<std::unique_ptr<ShellBridge>, ShellError> make_shell_bridge(
        Application& application);

    // The menus' widgets are made before the bridge, which takes the menus as a facet, and they
    // tell item activations to the bridge's event hub, so they reach it through this.
    class HubEvents final : public host::Events {
    public:
        void emit(std::string_view event, const nlohmann::json& payload) override {
            if (hub != nullptr) hub->emit(event, payload);
        }
        void emit_to(std::string_view target, std::string_view event,
                     const nlohmann::json& payload) override {
            if (hub != nullptr) hub->emit_to(target, event, payload);
        }
        host::Events* hub = nullptr;
    };

    modules::Host facets() noexcept;

    WebViewEventDelivery delivery_;
    GtkWindows windows_;
    ApplicationWindowShell window_shell_;
    GtkImages images_;
    GtkDirectories directories_;
    HubEvents hub_events_;
    MenuWidgets menu_widgets_;
    GtkMenus menus_;
    GtkTray tray_;
    std::unique_ptr<bridge::Bridge> bridge_;
};

// The bridge with a fresh invoke key; an error when the system's random source cannot be read.
std::expected<std::unique_ptr<ShellBridge>, ShellError> make_shell_bridge(Application& application);

}  // namespace vitrail::gtk
