/*
 * Registers the shell's window class and runs its window procedure. Each window's WindowState
 * comes in the creation parameters, is stored in the window's user data on WM_NCCREATE and is read
 * back on each message. Size limits, background, staying at the bottom, DPI changes and desktop
 * changes are handled here. Size, move, focus, close and destroy go through tell to the
 * WindowEvents listener. On WM_NCDESTROY the state is cleared and the listener is told last that
 * the window is destroyed.
 */
#include "shell/backends/win32/window_class.hpp"

#include <string_view>
#include <utility>

#include "shell/backends/win32/host/dpi.hpp"
#include "shell/backends/win32/native_window.hpp"

namespace vitrail::win32 {
namespace {

// Null before WM_NCCREATE stores the state and after WM_NCDESTROY clears it.
WindowState* state_of(HWND window) {
    return reinterpret_cast<WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The outer size of a window whose client area is `client`, with the window's own frame.
POINT outer_size(HWND window, SIZE client) {
    RECT rect{0, 0, client.cx, client.cy};
    // The client rectangle grows by the frame that this window's current style and extended style
    // draw, so the result is the whole window's size.
    AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    return POINT{rect.right - rect.left, rect.bottom - rect.top};
}

// A limit on one side leaves the other side at what the system gives.
void apply_limits(HWND window, const SizeLimits& limits, MINMAXINFO& info) {
    const UINT dpi = dpi_of(window);
    // An unset side becomes 0 only to fill the SIZE; that side's result is then discarded below.
    const auto side = [dpi](const std::optional<double>& logical) {
        return logical ? scaled(*logical, dpi) : 0;
    };
    if (limits.min_width || limits.min_height) {
        const POINT outer =
            outer_size(window, SIZE{side(limits.min_width), side(limits.min_height)});
        // Only the sides that were set are written; the system's values stay for the others.
        if (limits.min_width) info.ptMinTrackSize.x = outer.x;
        if (limits.min_height) info.ptMinTrackSize.y = outer.y;
    }
    if (limits.max_width || limits.max_height) {
        const POINT outer =
            outer_size(window, SIZE{side(limits.max_width), side(limits.max_height)});
        if (limits.max_width) info.ptMaxTrackSize.x = outer.x;
        if (limits.max_height) info.ptMaxTrackSize.y = outer.y;
    }
}

// A per-monitor aware window takes the size the system suggests for the new monitor's DPI.
void follow_dpi(HWND window, const RECT& suggested) {
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool is_colour_mode_change(LPARAM lparam) {
    const auto* area = reinterpret_cast<const wchar_t*>(lparam);
    // The lparam of WM_SETTINGCHANGE may be null, so it is checked before being read as text.
    return area != nullptr && std::wstring_view(area) == L"ImmersiveColorSet";
}

// What the window hears of the desktop; the system handles each message as well.
void tell_desktop(const WindowState& state, UINT message, LPARAM lparam) {
    if (state.events == nullptr) return;
    if (message == WM_SETTINGCHANGE && is_colour_mode_change(lparam)) {
        state.events->desktop_changed(DesktopChange::theme);
    } else if (message == WM_DISPLAYCHANGE) {
        state.events->desktop_changed(DesktopChange::monitors);
    }
}

// The messages whoever fills the window hears of; false for the ones left to the system.
bool tell(WindowState& state, HWND window, UINT message, WPARAM wparam) {
    WindowEvents* events = state.events;
    switch (message) {
        case WM_SIZE:
            // Restores and maximises report false; only SIZE_MINIMIZED reports true.
            if (events != nullptr) events->window_resized(wparam == SIZE_MINIMIZED);
            return true;
        case WM_MOVE:
            if (events != nullptr) events->window_moved();
            return true;
        case WM_SETFOCUS:
            if (events != nullptr) events->window_focused();
            return true;
        case WM_CLOSE:
            // Listeners hear the request first, even when the window then refuses to close.
            if (events != nullptr) events->close_requested();
            // A window that may not be closed ignores the request.
            if (!state.closable) return true;
            // The web view is closed while the window still exists; WM_DESTROY below also reaches
            // window_closing, for windows destroyed without WM_CLOSE.
            if (events != nullptr) events->window_closing();
            DestroyWindow(window);
            return true;
        case WM_DESTROY:
            if (events != nullptr) events->window_closing();
            return false;
        default:
            return false;
    }
}

bool erase_background(HWND window, HDC context, const WindowState& state) {
    // Without a brush the system erases the background, and the class has no brush of its own.
    if (state.background == nullptr) return false;
    RECT client{};
    GetClientRect(window, &client);
    FillRect(context, &client, state.background.get());
    return true;
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // WM_NCCREATE is where the state pointer from the creation call first becomes available.
    if (message == WM_NCCREATE) {
        // The state arrives with the creation; WM_GETMINMAXINFO may come even before this.
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    WindowState* state = state_of(window);
    if (state != nullptr) {
        switch (message) {
            case WM_GETMINMAXINFO:
                apply_limits(window, state->limits, *reinterpret_cast<MINMAXINFO*>(lparam));
                return 0;
            case WM_ERASEBKGND:
                if (erase_background(window, reinterpret_cast<HDC>(wparam), *state)) return 1;
                break;
            case WM_WINDOWPOSCHANGING:
                // Clearing SWP_NOZORDER makes HWND_BOTTOM apply even to moves that asked to keep
                // the z-order.
                if (state->always_on_bottom) {
                    auto* position = reinterpret_cast<WINDOWPOS*>(lparam);
                    position->hwndInsertAfter = HWND_BOTTOM;
                    position->flags &= ~SWP_NOZORDER;
                }
                break;
            case WM_DPICHANGED:
                // The window is resized first, so dpi_changed reads the client size for the new
                // DPI.
                follow_dpi(window, *reinterpret_cast<const RECT*>(lparam));
                if (state->events != nullptr) state->events->dpi_changed();
                return 0;
            case WM_ACTIVATE:
                if (state->events != nullptr) {
                    state->events->window_activated(LOWORD(wparam) != WA_INACTIVE);
                }
                break;
            case WM_SETTINGCHANGE:
            case WM_DISPLAYCHANGE:
                tell_desktop(*state, message, lparam);
                break;
            case WM_NCDESTROY: {
                // Clearing the user data first means any later message finds no state.
                SetWindowLongPtrW(window, GWLP_USERDATA, 0);
                state->destroyed = true;
                // Last: whoever fills the window may let go of the window's record now.
                if (WindowEvents* events = std::exchange(state->events, nullptr)) {
                    events->window_destroyed();
                }
                break;
            }
            default:
                if (tell(*state, window, message, wparam)) return 0;
                break;
        }
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

bool register_window_class(const std::wstring& name) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    // The whole client area is redrawn when the width or height changes.
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = window_procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = name.c_str();
    if (RegisterClassExW(&window_class) != 0) return true;
    // A class that already exists counts as success, so calling this twice is harmless.
    return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace vitrail::win32
