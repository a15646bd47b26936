#pragma once
// A window's GTK signals as window events for the listeners of its web views: resized and
// moved (physical pixels), focused and blurred, close requested, scale factor changed. The
// theme's change reaches every window from the desktop (desktop_events.hpp).

namespace vitrail::gtk {

struct Window;

// Connects before any other handler of the window's "delete-event", so that a close request is
// told also where the window refuses it.
void connect_window_events(Window& window);

}  // namespace vitrail::gtk
