#include "shell/backends/win32/host_facets.hpp"

#include "shell/backends/win32/application.hpp"
#include "shell/backends/win32/loop_tasks.hpp"
#include "shell/backends/win32/window.hpp"

namespace vitrail::win32 {

HWND ApplicationMenuWindows::window(std::string_view label) {
    const Window* window = window_labelled(application_, label);
    return window == nullptr ? nullptr : window->native().handle();
}

std::vector<std::string> ApplicationMenuWindows::window_labels() {
    return application_.window_order;
}

void ApplicationMenuWindows::run_editing_command(std::string_view label,
                                                 host::PredefinedItem command) {
    if (const Window* window = window_labelled(application_, label)) {
        window->web_view().run_editing_command(command);
    }
}

void ApplicationMenuWindows::toggle_fullscreen(std::string_view label) {
    if (Window* window = window_labelled(application_, label)) window->toggle_fullscreen();
}

// An item may be chosen inside a handler of the runtime (a shortcut the web view reported), which
// must not see its own web view closed under it: the application ends from the loop.
void ApplicationMenuWindows::quit() {
    post_to_loop([&application = application_] { quit_application(application); });
}

HostFacets::HostFacets(Application& application, const host::Reports& reports)
    : windows_(application),
      menu_windows_(application),
      directories_(application.context.configuration.identifier),
      natives_(menu_windows_, reports.menus),
      menus_(menu_windows_, natives_),
      tray_(natives_, reports.tray) {}

host::Facets HostFacets::facets() noexcept {
    return host::Facets{
        .windows = &windows_,
        .menus = &menus_,
        .tray = &tray_,
        .images = &images_,
        .directories = &directories_,
    };
}

}  // namespace vitrail::win32
