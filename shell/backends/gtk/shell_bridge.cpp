/*
 * Makes the GTK backend's bridge from a fresh invoke key and a delivery over the application. The
 * host facets are made inside the bridge's constructor, from the reports it passes, and are owned
 * by the ShellBridge. Once the bridge is made, a repeating timer closes expired channels and the
 * desktop's events are connected.
 */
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

ShellBridge::Facets::Facets(Application& application, const host::Reports& reports)
    : windows(application),
      window_shell(application),
      directories(application.context.configuration.identifier),
      menu_widgets(window_shell, reports.menus),
      menus(window_shell, menu_widgets),
      tray(menu_widgets, application.context.configuration.identifier) {}

host::Facets ShellBridge::Facets::facets() noexcept {
    return host::Facets{
        .windows = &windows,
        .menus = &menus,
        .tray = &tray,
        .images = &images,
        .directories = &directories,
    };
}

ShellBridge::ShellBridge(Application& application, bridge::InvokeKey invoke_key)
    : delivery_(application),
      bridge_(application.context, delivery_, std::move(invoke_key),
              [&](const host::Reports& reports) {
                  // The returned facets hold addresses into *facets_, so they stay valid as long
                  // as the ShellBridge keeps it.
                  facets_ = std::make_unique<Facets>(application, reports);
                  return facets_->facets();
              }) {}

std::expected<std::unique_ptr<ShellBridge>, ShellError> make_shell_bridge(
    Application& application) {
    auto key = bridge::InvokeKey::generate();
    // Without a key there is no bridge: the error goes back before any timer or signal is set up.
    if (!key)
        return std::unexpected(ShellError{ShellErrorKind::bridge_setup, std::move(key.error())});
    auto shell = std::make_unique<ShellBridge>(application, std::move(*key));
    // Fires once a lifetime, so a channel is closed at most one lifetime after it expires. With a
    // lifetime of 30, one expiring at 31s is closed at the 60s tick. The bridge's address stays
    // put when the unique_ptr is returned.
    g_timeout_add_seconds(static_cast<guint>(bridge::Channels::lifetime.count()), on_channel_timer,
                          &shell->bridge());
    connect_desktop_events(application);
    return shell;
}

}  // namespace vitrail::gtk
