#pragma once
// What the desktop changes under every window: the theme (GTK's settings) and the monitors
// (GDK's display). A theme change reaches each window's listeners as window:theme_changed and
// every listener of the application event; a monitor connected or disconnected, every
// listener of app:monitors_changed.

namespace vitrail {
class Application;
}

namespace vitrail::gtk {

// Once, when the application's bridge is made; the connections last as long as the process.
void connect_desktop_events(Application& application);

}  // namespace vitrail::gtk
