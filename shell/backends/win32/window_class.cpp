#include "shell/backends/win32/window_class.hpp"

#include "shell/backends/win32/native_window.hpp"

namespace vitrail::win32 {
namespace {

WindowState* state_of(HWND window) {
    return reinterpret_cast<WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The outer size of a window whose client area is `client`, with the window's own frame.
POINT outer_size(HWND window, SIZE client) {
    RECT rect{0, 0, client.cx, client.cy};
    AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    return POINT{rect.right - rect.left, rect.bottom - rect.top};
}

void apply_limits(HWND window, const SizeLimits& limits, MINMAXINFO& info) {
    if (limits.min_client) info.ptMinTrackSize = outer_size(window, *limits.min_client);
    if (limits.max_client) info.ptMaxTrackSize = outer_size(window, *limits.max_client);
}

bool erase_background(HWND window, HDC context, const WindowState& state) {
    if (state.background == nullptr) return false;
    RECT client{};
    GetClientRect(window, &client);
    FillRect(context, &client, state.background.get());
    return true;
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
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
            case WM_NCDESTROY:
                SetWindowLongPtrW(window, GWLP_USERDATA, 0);
                break;
            default:
                break;
        }
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

bool register_window_class(const std::wstring& name) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = window_procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = name.c_str();
    if (RegisterClassExW(&window_class) != 0) return true;
    return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace vitrail::win32
