/*
 * Gives the menus their view of the application's windows, each looked up by its label in the
 * application's records, and makes the facets the bridge is handed. An unknown label gives null,
 * and an editing command for it, or for a window without a web view, does nothing.
 */
#include "shell/backends/gtk/host_facets.hpp"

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

std::vector<std::string> ApplicationWindowShell::window_labels() {
    return application_.window_order;
}

void ApplicationWindowShell::run_editing_command(std::string_view label, std::string_view command) {
    const Window* window = window_labelled(application_, label);
    if (window == nullptr || window->web_view == nullptr) return;
    // A string_view need not end in a NUL, so the command is copied into a string for the C call.
    webkit_web_view_execute_editing_command(window->web_view->widget, std::string(command).c_str());
}

// The loop ends; the run then ends the process with the loop's exit code.
void ApplicationWindowShell::quit() { gtk_main_quit(); }

// Members are made in their declaration order, not this list's order. window_shell_ comes before
// menu_widgets_, which comes before menus_ and tray_, so each is whole when it is handed on.
HostFacets::HostFacets(Application& application, const host::Reports& reports)
    : windows_(application),
      window_shell_(application),
      directories_(application.context.configuration.identifier),
      menu_widgets_(window_shell_, reports.menus),
      menus_(window_shell_, menu_widgets_),
      tray_(menu_widgets_, application.context.configuration.identifier) {}

host::Facets HostFacets::facets() noexcept {
    return host::Facets{
        .windows = &windows_,
        .menus = &menus_,
        .tray = &tray_,
        .images = &images_,
        .directories = &directories_,
    };
}

}  // namespace vitrail::gtk
