/*
 * Switches a window between its framed place and a frameless popup that covers its monitor, and
 * builds placements for windows that open fullscreen. enter_fullscreen records the style and
 * placement before changing anything, and leave_fullscreen restores them from that record, so the
 * two must be paired with the same FramedPlace.
 */
#include "shell/backends/win32/fullscreen.hpp"

namespace vitrail::win32 {
namespace {

// Whatever the frame, the window stays shown or hidden as it is.
void set_style(HWND window, LONG_PTR style) {
    const LONG_PTR visible = GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE;
    // WS_VISIBLE is taken from the current style, so putting back an older style cannot show or
    // hide the window.
    SetWindowLongPtrW(window, GWL_STYLE, (style & ~WS_VISIBLE) | visible);
}

MONITORINFO monitor_of(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info;
}

}  // namespace

FramedPlace enter_fullscreen(HWND window) {
    FramedPlace framed{GetWindowLongPtrW(window, GWL_STYLE), {}};
    framed.placement.length = sizeof framed.placement;
    GetWindowPlacement(window, &framed.placement);
    set_style(window, (framed.style & ~(WS_OVERLAPPEDWINDOW | WS_MAXIMIZE)) | WS_POPUP);
    const RECT monitor = monitor_of(window).rcMonitor;
    SetWindowPos(window, nullptr, monitor.left, monitor.top, monitor.right - monitor.left,
                 monitor.bottom - monitor.top, SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    return framed;
}

void leave_fullscreen(HWND window, const FramedPlace& framed) {
    WINDOWPLACEMENT placement = framed.placement;
    if (!IsWindowVisible(window)) placement.showCmd = SW_HIDE;  // a hidden window stays hidden
    set_style(window, framed.style);
    SetWindowPlacement(window, &placement);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

WINDOWPLACEMENT placement_at(HWND window, const RECT& outer) {
    // A placement's rectangle is in the coordinates of the monitor's work area.
    const MONITORINFO monitor = monitor_of(window);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    placement.showCmd = SW_SHOWNORMAL;
    placement.rcNormalPosition = outer;
    // Example: with a 40-pixel taskbar at the top, rcWork.top is 40 and rcMonitor.top is 0, so the
    // rectangle moves up by 40.
    OffsetRect(&placement.rcNormalPosition, monitor.rcMonitor.left - monitor.rcWork.left,
               monitor.rcMonitor.top - monitor.rcWork.top);
    return placement;
}

}  // namespace vitrail::win32
