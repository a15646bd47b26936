#pragma once
// The window and web-view modules' view of the Win32 backend: the application's windows and web
// views, the system's monitors and cursor. The process is per-monitor DPI aware, so what the
// system answers is in physical pixels already; the scale factor is the DPI's over 96.

#include <windows.h>

#include "shell/modules/host/windows.hpp"

namespace vitrail {
class Application;
}

namespace vitrail::win32 {

class Window;

class Win32Windows final : public host::Windows {
public:
    explicit Win32Windows(Application& application) : application_(application) {}

    std::vector<std::string> window_labels() override;
    std::optional<host::WindowInfo> window(std::string_view label) override;
    std::vector<host::WebViewInfo> webviews() override;
    std::vector<host::MonitorInfo> monitors() override;
    std::optional<host::PhysicalPosition> cursor_position() override;
    void toggle_maximize(std::string_view window_label) override;
    void toggle_devtools(std::string_view webview_label) override;

private:
    Application& application_;
};

// The window as the window module reads it, now.
host::WindowInfo window_info(const Window& window);

// The light or dark mode that the user chose for applications (light where the system has none).
host::Theme system_theme();

// The theme of a window: the one its settings name, else the system's.
host::Theme theme_of(const Window& window);

// The monitors, in the order the system lists them.
std::vector<host::MonitorInfo> display_monitors();

host::PhysicalSize client_size(HWND window);
host::PhysicalPosition outer_position(HWND window);

}  // namespace vitrail::win32
