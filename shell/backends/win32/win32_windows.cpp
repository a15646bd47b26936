/*
 * Reports the state of the shell's Win32 windows, web views and monitors to the host layer, and
 * carries out two window actions. Each Win32Windows method first checks that it runs on the main
 * thread. It then finds windows by label through window_labelled on application_ and builds host
 * structures with the helpers in the anonymous namespace, reading every value fresh from Win32
 * calls. Positions and sizes are physical pixels.
 */
#include "shell/backends/win32/win32_windows.hpp"

#include <algorithm>

#include "runtime/win32/wide_text.hpp"
#include "shell/backends/win32/application.hpp"
#include "shell/backends/win32/host/dpi.hpp"
#include "shell/backends/win32/registry.hpp"
#include "shell/backends/win32/web_view_settings.hpp"
#include "shell/backends/win32/window.hpp"
#include "shell/main_thread.hpp"

namespace vitrail::win32 {
namespace {

using host::PhysicalPosition;
using host::PhysicalSize;
using lumi::rt::win32::utf16_to_utf8;

PhysicalSize size_of(const RECT& rect) {
    // A width or height is clamped before the unsigned cast, so a rectangle with left 150 and
    // right 100 gives 0 rather than a value near four billion.
    return {static_cast<std::uint32_t>(std::max<LONG>(rect.right - rect.left, 0)),
            static_cast<std::uint32_t>(std::max<LONG>(rect.bottom - rect.top, 0))};
}

PhysicalPosition corner_of(const RECT& rect) { return {rect.left, rect.top}; }

RECT outer_rect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

std::string title_of(HWND window) {
    // The buffer has room for the text length plus the terminating null that GetWindowTextW
    // writes.
    std::wstring title(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    // Resizing to the count GetWindowTextW returns drops the terminator, so a failed or empty read
    // yields an empty title.
    title.resize(static_cast<std::size_t>(
        GetWindowTextW(window, title.data(), static_cast<int>(title.size()))));
    return utf16_to_utf8(title);
}

// A window without a frame that covers its whole monitor.
bool covers_its_monitor(HWND window, LONG_PTR style) {
    // WS_CAPTION is two style bits, and both must be set for a caption to count. A window with a
    // caption or a sizing border is never reported as fullscreen, even when it covers the monitor.
    if ((style & WS_CAPTION) == WS_CAPTION || (style & WS_THICKFRAME) != 0) return false;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return false;
    }
    const RECT outer = outer_rect(window);
    // Only an exact match counts. A frameless window one pixel short of its monitor, or one that
    // spans two monitors, is not reported as fullscreen.
    return EqualRect(&monitor.rcMonitor, &outer) != FALSE;
}

host::MonitorInfo monitor_info(HMONITOR monitor, const MONITORINFOEXW& info) {
    return host::MonitorInfo{
        .name = utf16_to_utf8(info.szDevice),
        .position = corner_of(info.rcMonitor),
        .size = size_of(info.rcMonitor),
        .work_area_position = corner_of(info.rcWork),
        .work_area_size = size_of(info.rcWork),
        .scale_factor = scale_of(dpi_of_monitor(monitor)),
        .is_primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0,
    };
}

// list carries the vector pointer passed in by display_monitors. A monitor whose info cannot be
// read is skipped, and returning TRUE keeps the enumeration going.
BOOL CALLBACK add_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        reinterpret_cast<std::vector<host::MonitorInfo>*>(list)->push_back(
            monitor_info(monitor, info));
    }
    return TRUE;
}

host::WebViewInfo webview_info(const Window& window) {
    RECT client{};
    GetClientRect(window.native().handle(), &client);
    // The web view fills the client area.
    return host::WebViewInfo{
        .label = window.label(),
        .window_label = window.label(),
        .position = {0, 0},
        .size = size_of(client),
        .devtools_enabled = page_settings_of(window.settings()).devtools,
    };
}

}  // namespace

PhysicalSize client_size(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return size_of(client);
}

PhysicalPosition outer_position(HWND window) { return corner_of(outer_rect(window)); }

host::Theme system_theme() {
    const auto light = registry_number(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme");
    // Only a stored value of zero selects dark. A missing or unreadable value gives light.
    return light && *light == 0 ? host::Theme::dark : host::Theme::light;
}

host::Theme theme_of(const Window& window) {
    const auto& theme = window.settings().theme;
    // A window with no theme setting follows the system theme, which is read from the registry
    // again on each call.
    if (!theme) return system_theme();
    return *theme == config::Theme::dark ? host::Theme::dark : host::Theme::light;
}

host::WindowInfo window_info(const Window& window) {
    HWND handle = window.native().handle();
    const LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
    const LONG_PTR extended = GetWindowLongPtrW(handle, GWL_EXSTYLE);
    POINT client_corner{0, 0};
    // Mapping the client origin to screen coordinates gives the inner position. It differs from
    // the outer corner by the frame and title bar.
    ClientToScreen(handle, &client_corner);
    const RECT outer = outer_rect(handle);
    return host::WindowInfo{
        .label = window.label(),
        .title = title_of(handle),
        .scale_factor = scale_of(dpi_of(handle)),
        .inner_position = {client_corner.x, client_corner.y},
        .outer_position = corner_of(outer),
        .inner_size = client_size(handle),
        .outer_size = size_of(outer),
        .is_fullscreen = covers_its_monitor(handle, style),
        .is_minimized = IsIconic(handle) != FALSE,
        .is_maximized = IsZoomed(handle) != FALSE,
        .is_focused = GetForegroundWindow() == handle,
        .is_decorated = (style & WS_CAPTION) == WS_CAPTION,
        .is_resizable = (style & WS_THICKFRAME) != 0,
        .is_maximizable = (style & WS_MAXIMIZEBOX) != 0,
        .is_minimizable = (style & WS_MINIMIZEBOX) != 0,
        .is_closable = window.native().closable(),
        .is_visible = IsWindowVisible(handle) != FALSE,
        .is_enabled = IsWindowEnabled(handle) != FALSE,
        .is_always_on_top = (extended & WS_EX_TOPMOST) != 0,
        .theme = theme_of(window),
    };
}

std::vector<host::MonitorInfo> display_monitors() {
    std::vector<host::MonitorInfo> monitors;
    // With no device context and no clipping rectangle, every display monitor is enumerated into
    // monitors.
    EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

std::vector<std::string> Win32Windows::window_labels() {
    expect_main_thread();
    return application_.window_order;
}

std::optional<host::WindowInfo> Win32Windows::window(std::string_view label) {
    expect_main_thread();
    const Window* window = window_labelled(application_, label);
    if (window == nullptr) return std::nullopt;
    return window_info(*window);
}

std::vector<host::WebViewInfo> Win32Windows::webviews() {
    expect_main_thread();
    std::vector<host::WebViewInfo> found;
    // Web views are listed in window order. A label with no live window is skipped rather than
    // reported.
    for (const std::string& label : application_.window_order) {
        if (const Window* window = window_labelled(application_, label)) {
            found.push_back(webview_info(*window));
        }
    }
    return found;
}

std::vector<host::MonitorInfo> Win32Windows::monitors() {
    expect_main_thread();
    return display_monitors();
}

std::optional<host::PhysicalPosition> Win32Windows::cursor_position() {
    expect_main_thread();
    POINT point{};
    if (!GetCursorPos(&point)) return std::nullopt;
    return PhysicalPosition{point.x, point.y};
}

void Win32Windows::toggle_maximize(std::string_view window_label) {
    expect_main_thread();
    const Window* window = window_labelled(application_, window_label);
    if (window == nullptr) return;
    HWND handle = window->native().handle();
    // A window that is not zoomed, including a minimized one, is maximized. A maximized window is
    // restored.
    ShowWindow(handle, IsZoomed(handle) ? SW_RESTORE : SW_MAXIMIZE);
}

// The runtime opens its developer tools in a window of their own and offers no call that closes
// them: the user closes that window.
void Win32Windows::toggle_devtools(std::string_view webview_label) {
    expect_main_thread();
    // The web view label is looked up as a window label, matching webview_info, which reports both
    // labels as the window's label. An unknown label is ignored.
    if (const Window* window = window_labelled(application_, webview_label)) {
        window->web_view().open_devtools();
    }
}

}  // namespace vitrail::win32
