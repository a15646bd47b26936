/*
 * Applies the settings that the system honours only after a window exists. A fullscreen window
 * covers its monitor's whole rectangle. Otherwise, with prevent_overflow, the window is shrunk and
 * moved into the monitor's work area, less a margin scaled to the window's DPI. Content protection
 * and the frame's theme are then applied on their own.
 */
#include "shell/backends/win32/window_chrome.hpp"

#include <dwmapi.h>

#include <algorithm>

#include "shell/backends/win32/host/dpi.hpp"
#include "shell/backends/win32/system_function.hpp"

namespace vitrail::win32 {
namespace {

// The attribute of Windows 10 2004 and later that darkens the frame.
constexpr DWORD dark_frame_attribute = 20;

MONITORINFO monitor_of(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // A window on no monitor is measured against the primary one.
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info);
    return info;
}

void place(HWND window, const RECT& rect) {
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// No larger than the area, and inside it.
RECT kept_inside(RECT rect, const RECT& area) {
    // Shrinks first, then clamps the corner. For example, a 1000x800 rect at left 1500 in a work
    // area 0..1920 keeps width 1000 and moves left to 920, so it ends at 1920.
    const LONG width = std::min(rect.right - rect.left, area.right - area.left);
    const LONG height = std::min(rect.bottom - rect.top, area.bottom - area.top);
    const LONG left = std::clamp(rect.left, area.left, area.right - width);
    const LONG top = std::clamp(rect.top, area.top, area.bottom - height);
    return RECT{left, top, left + width, top + height};
}

void keep_inside_work_area(HWND window, const config::PreventOverflow& guard) {
    // false does nothing, true uses the whole work area, and a margin trims the area's right and
    // bottom.
    if (const bool* on = std::get_if<bool>(&guard); on != nullptr && !*on) return;
    RECT area = monitor_of(window).rcWork;
    if (const auto* margin = std::get_if<config::OverflowMargin>(&guard)) {
        const UINT dpi = dpi_of(window);
        // The min keeps the area from inverting: a margin wider than the area leaves it zero wide,
        // not negative.
        area.right -= std::min(scaled(margin->width, dpi), area.right - area.left);
        area.bottom -= std::min(scaled(margin->height, dpi), area.bottom - area.top);
    }
    RECT rect{};
    GetWindowRect(window, &rect);
    place(window, kept_inside(rect, area));
}

// Where the system can, the window is left out of captures altogether; Windows 7 to 10 1909
// show it black in them; older systems have no display affinity.
void protect_content(HWND window) {
    using SetAffinity = BOOL(WINAPI*)(HWND, DWORD);
    const auto set = system_function<SetAffinity>(L"user32.dll", "SetWindowDisplayAffinity");
    // When excluding from capture fails, the older monitor-only affinity is tried instead.
    if (set != nullptr && !set(window, WDA_EXCLUDEFROMCAPTURE)) set(window, WDA_MONITOR);
}

}  // namespace

void apply_chrome(HWND window, const config::WindowSettings& settings) {
    // Fullscreen wins; prevent_overflow is not consulted for a fullscreen window.
    if (settings.fullscreen) {
        place(window, monitor_of(window).rcMonitor);
    } else if (settings.prevent_overflow) {
        keep_inside_work_area(window, *settings.prevent_overflow);
    }
    if (settings.content_protected) protect_content(window);
    if (settings.theme) {
        const BOOL dark = *settings.theme == config::Theme::dark ? TRUE : FALSE;
        // The result is not checked, so a system without this attribute keeps its usual frame.
        DwmSetWindowAttribute(window, dark_frame_attribute, &dark, sizeof dark);
    }
}

}  // namespace vitrail::win32
