#pragma once
// One top-level window of the shell, made from its WindowSettings: title, client size, position,
// size limits, frame, background colour and icon. The record owns the window and everything the
// window draws with, and destroys them together.

#include <windows.h>

#include <expected>
#include <memory>
#include <optional>
#include <type_traits>

#include "context/application_context.hpp"
#include "shell/backends/win32/window_icon.hpp"
#include "shell/shell.hpp"

namespace vitrail::win32 {

// The client-area limits of a window, in pixels; what WM_GETMINMAXINFO answers, as outer sizes.
struct SizeLimits {
    std::optional<SIZE> min_client{};
    std::optional<SIZE> max_client{};
};

struct BrushRelease {
    void operator()(HBRUSH brush) const noexcept { DeleteObject(brush); }
};
using OwnedBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, BrushRelease>;

// What the window procedure reads while the window lives.
struct WindowState {
    SizeLimits limits{};
    OwnedBrush background{};
};

class NativeWindow {
public:
    NativeWindow(HWND handle, std::unique_ptr<WindowState> state, OwnedIcon icon) noexcept;
    NativeWindow(NativeWindow&& other) noexcept;
    NativeWindow& operator=(NativeWindow&&) = delete;
    NativeWindow(const NativeWindow&) = delete;
    ~NativeWindow();

    HWND handle() const noexcept { return handle_; }

private:
    HWND handle_ = nullptr;
    std::unique_ptr<WindowState> state_;
    OwnedIcon icon_;
};

// Registers the window class (once per class name) and makes the window. `icon` may be null:
// the window then keeps the system's default icon.
std::expected<NativeWindow, ShellError> make_window(const config::WindowSettings& settings,
                                                    const lumi::context::IconImage* icon);

}  // namespace vitrail::win32
