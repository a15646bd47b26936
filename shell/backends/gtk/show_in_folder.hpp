#pragma once
// Shows a saved file in the desktop's file manager. Nothing waits for the file manager: the
// session bus is asked for one that can select the file (org.freedesktop.FileManager1), and
// where none answers, the file's folder opens in the desktop's default application for folders.

#include <gio/gio.h>
#include <gtk/gtk.h>

namespace vitrail::gtk {

void show_in_folder(GFile* file, GtkWindow* window);

}  // namespace vitrail::gtk
