#pragma once
// The modal dialogs of a window: WebKit's file chooser for `<input type="file">`, its print
// dialog, GTK's own confirmations. While one is open its window still redraws, moves and resizes,
// but GTK drops the window's close request before any handler of the window hears of it: the
// dialog holds the grab. So a close request of a window that one of its modal dialogs holds
// closes the dialogs first, each as the window manager would close it (which answers it as
// cancelled), and once the dialog has gone the window's close request is made again and takes
// its usual way (a window that is not closable stays; the page hears `close_requested`).

#include <gtk/gtk.h>

namespace vitrail::gtk {

// The window's modal dialogs hold the window alone (it gets a window group of its own, which its
// dialogs join), and never keep it from closing.
void own_modal_dialogs(GtkWindow* window);

// Sees every close request of the run before GTK does, for the windows of own_modal_dialogs.
// Called once, after GTK has started.
void close_windows_past_their_dialogs();

}  // namespace vitrail::gtk
