#include "shell/backends/gtk/desktop_events.hpp"

#include <gtk/gtk.h>

#include <string>

#include "shell/backends/gtk/application.hpp"
#include "shell/backends/gtk/gtk_windows.hpp"
#include "shell/backends/gtk/shell_bridge.hpp"
#include "shell/modules/app/app_events.hpp"
#include "shell/modules/event/window_events.hpp"
#include "shell/modules/geometry_json.hpp"

namespace vitrail::gtk {
namespace {

struct DesktopState {
    Application* application;
    host::Theme theme;
};

// A theme change sets both of GTK's settings at times; the windows hear of it once.
void on_theme_setting(GObject*, GParamSpec*, gpointer data) {
    auto& state = *static_cast<DesktopState*>(data);
    const host::Theme theme = desktop_theme();
    if (theme == state.theme) return;
    state.theme = theme;
    const nlohmann::json payload = modules::window_events::theme_changed_payload(theme);
    host::Events& events = state.application->bridge->events();
    for (const std::string& label : state.application->window_order) {
        events.emit_to(label, modules::window_events::theme_changed, payload);
    }
    events.emit(modules::app_events::hub_name(modules::app_events::theme_changed), payload);
}

void on_monitors_changed(GdkDisplay*, GdkMonitor*, gpointer data) {
    static_cast<Application*>(data)->bridge->events().emit(
        modules::app_events::hub_name(modules::app_events::monitors_changed),
        modules::monitors_json(display_monitors()));
}

}  // namespace

void connect_desktop_events(Application& application) {
    auto* state = new DesktopState{&application, desktop_theme()};  // as long as the process
    GtkSettings* settings = gtk_settings_get_default();
    g_signal_connect(settings, "notify::gtk-application-prefer-dark-theme",
                     G_CALLBACK(on_theme_setting), state);
    g_signal_connect(settings, "notify::gtk-theme-name", G_CALLBACK(on_theme_setting), state);
    GdkDisplay* display = gdk_display_get_default();
    g_signal_connect(display, "monitor-added", G_CALLBACK(on_monitors_changed), &application);
    g_signal_connect(display, "monitor-removed", G_CALLBACK(on_monitors_changed), &application);
}

}  // namespace vitrail::gtk
