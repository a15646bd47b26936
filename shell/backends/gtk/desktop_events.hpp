#pragma once
// What the desktop changes under every window: the theme (GTK's settings) and the monitors
// (GDK's display). A theme change reaches each window's listeners as window:theme_changed and
// every listener of the application event; a monitor connected or disconnected, every
// listener of app:monitors_changed.

#include <gtk/gtk.h>

#include "shell/backends/gtk/gobject_ref.hpp"
#include "shell/modules/host/events.hpp"
#include "shell/modules/host/windows.hpp"

namespace vitrail {
class Application;
}

namespace vitrail::gtk {

class DesktopEvents {
public:
    // Listens from now on, and tells `events`; both must outlive this.
    DesktopEvents(const Application& application, host::Events& events);
    ~DesktopEvents();
    DesktopEvents(const DesktopEvents&) = delete;
    DesktopEvents& operator=(const DesktopEvents&) = delete;

private:
    static void on_theme_setting(GObject*, GParamSpec*, gpointer self);
    static void on_monitors_changed(GdkDisplay*, GdkMonitor*, gpointer self);

    const Application& application_;
    host::Events& events_;
    host::Theme theme_;  // the theme the windows were last told of
    ObjectRef<GtkSettings> settings_;
    ObjectRef<GdkDisplay> display_;
};

}  // namespace vitrail::gtk
