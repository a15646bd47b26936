/*
 * Holds references to GTK's settings and GDK's display, listens to their theme and monitor signals
 * with this object as the handlers' data, and passes each change on through host::Events. The
 * destructor disconnects every handler bound to this object, so no later signal reaches a
 * destroyed object.
 */
#include "shell/backends/gtk/desktop_events.hpp"

#include <string>

#include "shell/backends/gtk/application.hpp"
#include "shell/backends/gtk/gtk_windows.hpp"
#include "shell/modules/app/app_events.hpp"
#include "shell/modules/event/window_events.hpp"
#include "shell/modules/geometry_json.hpp"

namespace vitrail::gtk {

DesktopEvents::DesktopEvents(const Application& application, host::Events& events)
    : application_(application),
      events_(events),
      theme_(desktop_theme()),
      settings_(share(gtk_settings_get_default())),
      display_(share(gdk_display_get_default())) {
    g_signal_connect(settings_.get(), "notify::gtk-application-prefer-dark-theme",
                     G_CALLBACK(on_theme_setting), this);
    g_signal_connect(settings_.get(), "notify::gtk-theme-name", G_CALLBACK(on_theme_setting), this);
    g_signal_connect(display_.get(), "monitor-added", G_CALLBACK(on_monitors_changed), this);
    g_signal_connect(display_.get(), "monitor-removed", G_CALLBACK(on_monitors_changed), this);
}

DesktopEvents::~DesktopEvents() {
    g_signal_handlers_disconnect_by_data(settings_.get(), this);
    g_signal_handlers_disconnect_by_data(display_.get(), this);
}

// A theme change sets both of GTK's settings at times; the windows hear of it once.
void DesktopEvents::on_theme_setting(GObject*, GParamSpec*, gpointer self) {
    auto& desktop = *static_cast<DesktopEvents*>(self);
    const host::Theme theme = desktop_theme();
    // Comparing with the last theme sent drops duplicates: when a switch sets both settings, the
    // second notification finds the theme already stored and returns.
    if (theme == desktop.theme_) return;
    desktop.theme_ = theme;
    const nlohmann::json payload = modules::window_events::theme_changed_payload(theme);
    // Each window in window_order gets its own event, and then one application-wide event goes to
    // the hub.
    for (const std::string& label : desktop.application_.window_order) {
        desktop.events_.emit_to(label, modules::window_events::theme_changed, payload);
    }
    desktop.events_.emit(modules::app_events::hub_name(modules::app_events::theme_changed),
                         payload);
}

void DesktopEvents::on_monitors_changed(GdkDisplay*, GdkMonitor*, gpointer self) {
    // The payload is the whole monitor list, read afresh from display_monitors(), not only the
    // monitor that was added or removed.
    static_cast<DesktopEvents*>(self)->events_.emit(
        modules::app_events::hub_name(modules::app_events::monitors_changed),
        modules::monitors_json(display_monitors()));
}

}  // namespace vitrail::gtk
