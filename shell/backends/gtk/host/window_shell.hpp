#pragma once
// What the menus need of the GTK backend's windows. The backend implements it over its window
// records; a test implements it over plain GtkWindows.

#include <gtk/gtk.h>

#include <string>
#include <string_view>
#include <vector>

namespace vitrail::gtk {

class WindowShell {
public:
    virtual ~WindowShell() = default;
    // The window labelled `label`, or null.
    virtual GtkWindow* window(std::string_view label) = 0;
    // The vertical box of that window that holds its web view; a menu bar goes in first, above
    // it. Null for a window that has none.
    virtual GtkBox* menu_box(std::string_view label) = 0;
    // Every window's label, for the application menu.
    virtual std::vector<std::string> window_labels() = 0;
    // Runs an editing command of the web view ("Copy", "Cut", "Paste", "SelectAll", "Undo",
    // "Redo") in the window labelled `label`.
    virtual void run_editing_command(std::string_view label, std::string_view command) = 0;
    // Ends the application, as its predefined "quit" item asks.
    virtual void quit() = 0;
};

}  // namespace vitrail::gtk
