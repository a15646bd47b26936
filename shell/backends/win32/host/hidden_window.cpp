/*
 * Registers one window class that every HiddenWindow shares, and creates an unshown, zero-sized
 * pop-up, a message-only one when asked. The object's address goes in the window's user data, so
 * the one static procedure can pass each message to the handler of the object that owns the
 * window.
 */
#include "shell/backends/win32/host/hidden_window.hpp"

namespace vitrail::win32 {
namespace {

constexpr const wchar_t* class_name = L"VitrailHiddenWindow";

}  // namespace

HiddenWindow::HiddenWindow(Kind kind, Handler handler) : handler_(std::move(handler)) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = instance;
    window_class.lpszClassName = class_name;
    // A class already registered by an earlier HiddenWindow is reused; any other failure leaves
    // window_ null.
    if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return;
    // A pop-up that is never shown takes no place on the screen or the taskbar.
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, class_name, L"", WS_POPUP, 0, 0, 0, 0,
                              kind == Kind::message_only ? HWND_MESSAGE : nullptr, nullptr,
                              instance, nullptr);
    if (window_ != nullptr)
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

HiddenWindow::~HiddenWindow() {
    if (window_ == nullptr) return;
    // The user data is cleared first, so messages sent during DestroyWindow reach only the default
    // procedure, not the handler of an object being destroyed.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

LRESULT CALLBACK HiddenWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Messages sent during CreateWindowExW, before the user data is set, find null here and get
    // the default handling.
    auto* self = reinterpret_cast<HiddenWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr)
        if (std::optional<LRESULT> answer = self->handler_(message, wparam, lparam)) return *answer;
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace vitrail::win32
