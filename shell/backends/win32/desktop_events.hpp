#pragma once
// What the desktop changes under every window: the light or dark mode of applications, and the
// monitors. Each top-level window hears of a change; the pages hear of it once: a theme change
// reaches the listeners of each window that follows the system's theme as window:theme_changed
// and every listener of app:theme_changed; a change of the monitors every listener of
// app:monitors_changed.

#include <string>

#include "shell/backends/win32/native_window.hpp"
#include "shell/modules/host/windows.hpp"

namespace vitrail {
class Application;
}

namespace vitrail::host {
class Events;
}

namespace vitrail::win32 {

class DesktopEvents {
public:
    // Both must outlive this.
    DesktopEvents(Application& application, host::Events& events);

    void changed(DesktopChange change);

private:
    void theme_changed();
    void monitors_changed();

    Application& application_;
    host::Events& events_;
    host::Theme theme_;     // what the pages were last told
    std::string monitors_;  // the same, as the JSON of the monitors
};

}  // namespace vitrail::win32
