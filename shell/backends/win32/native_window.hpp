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
#include "shell/backends/win32/fullscreen.hpp"
#include "shell/backends/win32/window_icon.hpp"
#include "shell/shell.hpp"

namespace vitrail::win32 {

// The client area's limits in logical pixels; what WM_GETMINMAXINFO answers, as outer sizes at
// the window's DPI. A side without a limit stays free.
struct SizeLimits {
    std::optional<double> min_width{};
    std::optional<double> min_height{};
    std::optional<double> max_width{};
    std::optional<double> max_height{};
};

struct BrushRelease {
    void operator()(HBRUSH brush) const noexcept { DeleteObject(brush); }
};
using OwnedBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, BrushRelease>;

// What the desktop changed under every window, as each top-level window hears of it.
enum class DesktopChange {
    theme,     // WM_SETTINGCHANGE of "ImmersiveColorSet": the light or dark mode of apps
    monitors,  // WM_DISPLAYCHANGE: a monitor came or went, or changed its resolution
};

// What the window procedure tells whoever fills the window.
class WindowEvents {
public:
    // WM_SIZE: the client area changed, or the window was minimised (`minimized`) or came back.
    virtual void window_resized(bool minimized) = 0;
    virtual void window_moved() = 0;    // WM_MOVE
    virtual void window_focused() = 0;  // WM_SETFOCUS
    // WM_ACTIVATE: the window became the active one, or stopped being it.
    virtual void window_activated(bool active) = 0;
    // WM_CLOSE: someone asked the window to close, also where it refuses to.
    virtual void close_requested() = 0;
    // WM_DPICHANGED: the window moved to a monitor of another scale, and took its new size.
    virtual void dpi_changed() = 0;
    virtual void desktop_changed(DesktopChange change) = 0;
    // The window is about to be destroyed (WM_CLOSE, or WM_DESTROY when something else destroys
    // it): what lives in it must let go now. May come twice.
    virtual void window_closing() = 0;
    // WM_NCDESTROY: the window is gone.
    virtual void window_destroyed() = 0;

protected:
    ~WindowEvents() = default;
};

// What the window procedure reads while the window lives.
struct WindowState {
    SizeLimits limits{};
    OwnedBrush background{};
    bool closable = true;
    bool always_on_bottom = false;  // kept below the other windows
    // While the window is fullscreen: the frame and place it goes back to.
    std::optional<FramedPlace> framed{};
    WindowEvents* events = nullptr;
    bool destroyed = false;
};

class NativeWindow {
public:
    NativeWindow(HWND handle, std::unique_ptr<WindowState> state, OwnedIcon icon) noexcept;
    NativeWindow(NativeWindow&& other) noexcept;
    NativeWindow& operator=(NativeWindow&&) = delete;
    NativeWindow(const NativeWindow&) = delete;
    ~NativeWindow();

    HWND handle() const noexcept { return handle_; }
    // Whether a close request closes it.
    bool closable() const noexcept { return state_->closable; }
    // From now on the window's messages reach `events` (null: nobody).
    void listen(WindowEvents* events) noexcept { state_->events = events; }
    // Makes the window fill its monitor without a frame, or gives it back what it had.
    void toggle_fullscreen();
    // Shows the window as its settings say; after its content is in place.
    void show(const config::WindowSettings& settings) const noexcept;

private:
    HWND handle_ = nullptr;
    std::unique_ptr<WindowState> state_;
    OwnedIcon icon_;
};

// Registers the window class (once per class name) and makes the window, hidden. `icon` may be
// null: the window then keeps the system's default icon. `owner` is the window of its parent
// label, or null.
std::expected<NativeWindow, ShellError> make_window(const config::WindowSettings& settings,
                                                    const lumi::context::IconImage* icon,
                                                    HWND owner = nullptr);

}  // namespace vitrail::win32
