#include "shell/backends/gtk/shell_bridge.hpp"

#include <chrono>

#include "shell/backends/gtk/application.hpp"
#include "shell/backends/gtk/desktop_events.hpp"

namespace vitrail::gtk {
namespace {

// Channels whose page never fetched them are closed when their time is up, even where no
// further call comes to close them.
gboolean on_channel_timer(gpointer data) {
    static_cast<bridge::Bridge*>(data)->close_expired_channels();
    return G_SOURCE_CONTINUE;
}

}  // namespace

ShellBridge::ShellBridge(Application& application)
    : delivery_(application),
      windows_(application),
      window_shell_(application),
      directories_(application.context.configuration.identifier),
      menu_widgets_(window_shell_, hub_events_),
      menus_(window_shell_, menu_widgets_),
      tray_(menu_widgets_, application.context.configuration.identifier) {}

modules::Host ShellBridge::facets() noexcept {
    return modules::Host{
        .windows = &windows_,
        .menus = &menus_,
        .tray = &tray_,
        .images = &images_,
        .directories = &directories_,
    };
}

std::expected<std::unique_ptr<ShellBridge>, ShellError> make_shell_bridge(
    Application& application) {
    auto shell = std::make_unique<ShellBridge>(application);
    auto made = bridge::make_bridge(application.context, shell->facets(), shell->delivery_);
    if (!made)
        return std::unexpected(ShellError{ShellErrorKind::bridge_setup, std::move(made.error())});
    shell->bridge_ = std::move(*made);
    shell->hub_events_.hub = &shell->bridge_->events();
    g_timeout_add_seconds(static_cast<guint>(bridge::Channels::lifetime.count()), on_channel_timer,
                          shell->bridge_.get());
    connect_desktop_events(application);
    return shell;
}

}  // namespace vitrail::gtk
