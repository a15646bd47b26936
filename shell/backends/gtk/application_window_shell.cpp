/*
 * Answers the menus' questions about the application's windows by looking each one up by its label
 * with window_labelled. A label that names no window gives null, or a call that does nothing.
 */
#include "shell/backends/gtk/application_window_shell.hpp"

#include <string>

#include "shell/backends/gtk/application.hpp"

namespace vitrail::gtk {

GtkWindow* ApplicationWindowShell::window(std::string_view label) {
    const Window* window = window_labelled(application_, label);
    return window == nullptr ? nullptr : window->widget;
}

GtkBox* ApplicationWindowShell::menu_box(std::string_view label) {
    const Window* window = window_labelled(application_, label);
    return window == nullptr ? nullptr : window->layout;
}

// Returns a copy of the application's window order, so the caller can keep it while windows come
// and go.
std::vector<std::string> ApplicationWindowShell::window_labels() {
    return application_.window_order;
}

void ApplicationWindowShell::run_editing_command(std::string_view label, std::string_view command) {
    const Window* window = window_labelled(application_, label);
    // Nothing happens when the label names no window or the window has no web view.
    if (window == nullptr || window->web_view == nullptr) return;
    // The std::string is there to get a NUL-terminated copy, because a string_view need not end in
    // one.
    webkit_web_view_execute_editing_command(window->web_view->widget, std::string(command).c_str());
}

// The loop ends; the run then ends the process with the loop's exit code.
void ApplicationWindowShell::quit() { gtk_main_quit(); }

}  // namespace vitrail::gtk
