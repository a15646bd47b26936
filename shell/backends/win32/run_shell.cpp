// The shell's run on Windows. This build carries no web-view host: it makes every window that is
// marked for creation from its settings, then reports that it cannot go on. The windows close
// again as the run comes back.
#include <vector>

#include "shell/backends/win32/native_window.hpp"
#include "shell/shell.hpp"

namespace vitrail {

std::optional<ShellError> run_shell(ShellBuilder, lumi::context::ApplicationContext context) {
    const lumi::context::IconImage* icon = context.window_icon ? &*context.window_icon : nullptr;
    std::vector<win32::NativeWindow> windows;
    for (const config::WindowSettings& settings : context.configuration.app.windows) {
        if (!settings.create) continue;
        auto window = win32::make_window(settings, icon);
        if (!window) return window.error();
        windows.push_back(std::move(*window));
    }
    return ShellError{ShellErrorKind::no_web_view_host,
                      "this build of the shell has no web-view host"};
}

}  // namespace vitrail
