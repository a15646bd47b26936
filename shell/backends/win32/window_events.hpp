#pragma once
// A window's messages as window events for the listeners of its web view: resized and moved
// (physical pixels, each only when the size or the place changed, and not while the window is
// minimised), focused and blurred, close requested (also where the window refuses to close),
// scale factor changed. The theme's change reaches the windows from the desktop
// (desktop_events.hpp).

#include <windows.h>

#include <optional>
#include <string>

#include "shell/modules/host/windows.hpp"

namespace vitrail::host {
class Events;
}

namespace vitrail::win32 {

class WindowEventSender {
public:
    // `events` must outlive this.
    WindowEventSender(host::Events& events, std::string label)
        : events_(events), label_(std::move(label)) {}

    void resized(HWND window);
    void moved(HWND window);
    void activated(bool active);
    void close_requested();
    void scale_changed(HWND window);

private:
    host::Events& events_;
    std::string label_;
    // What the listeners were last told.
    std::optional<host::PhysicalSize> size_{};
    std::optional<host::PhysicalPosition> position_{};
};

}  // namespace vitrail::win32
