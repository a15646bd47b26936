/*
 * Makes top-level windows from their settings and owns them. The settings become window styles, a
 * client size scaled to the DPI, a starting corner, a background brush and an icon, and the window
 * is created with its per-window state as the creation parameter. NativeWindow holds the handle,
 * that state and the icon, and switches fullscreen by keeping the framed place to return to. A
 * window that opens fullscreen gets that place computed at creation, so leaving fullscreen gives
 * it the frame and size its settings describe.
 */
#include "shell/backends/win32/native_window.hpp"

#include <string>
#include <utility>

#include "runtime/win32/wide_text.hpp"
#include "shell/backends/win32/fullscreen.hpp"
#include "shell/backends/win32/host/dpi.hpp"
#include "shell/backends/win32/window_chrome.hpp"
#include "shell/backends/win32/window_class.hpp"

namespace vitrail::win32 {
namespace {

using config::WindowSettings;
using lumi::rt::win32::utf8_to_utf16;

struct Styles {
    DWORD style = 0;
    DWORD extended = 0;
};

// Frame parts that a setting takes away when it is off.
struct StyleSwitch {
    bool WindowSettings::* setting;
    DWORD removed;
};
// Applied in order to the base style: an off setting clears its bits whatever the others say, so a
// window that is not resizable also loses its maximize box even when maximizable is on. A popup
// has none of these bits, so they change nothing there.
constexpr StyleSwitch style_switches[] = {
    {&WindowSettings::resizable, WS_THICKFRAME | WS_MAXIMIZEBOX},
    {&WindowSettings::maximizable, WS_MAXIMIZEBOX},
    {&WindowSettings::minimizable, WS_MINIMIZEBOX},
};

// The styles of the window, fullscreen or not.
Styles styles_of(const WindowSettings& settings, bool fullscreen) {
    // A fullscreen window has no frame.
    const bool framed = settings.decorations && !fullscreen;
    Styles styles{framed ? DWORD{WS_OVERLAPPEDWINDOW} : DWORD{WS_POPUP}, 0};
    for (const StyleSwitch& entry : style_switches) {
        if (!(settings.*entry.setting)) styles.style &= ~entry.removed;
    }
    if (settings.always_on_top) styles.extended |= WS_EX_TOPMOST;
    if (settings.skip_taskbar) styles.extended |= WS_EX_TOOLWINDOW;
    if (!settings.focusable) styles.extended |= WS_EX_NOACTIVATE;
    return styles;
}

SizeLimits limits_of(const WindowSettings& settings) {
    return SizeLimits{settings.min_width, settings.min_height, settings.max_width,
                      settings.max_height};
}

// Starts from the client area the settings ask for, scaled to the DPI, and grows it by the frame
// these styles add. The result is the window's outer size, with a top-left corner that may be
// negative.
RECT outer_rect(const WindowSettings& settings, const Styles& styles, UINT dpi) {
    RECT rect{0, 0, scaled(settings.width, dpi), scaled(settings.height, dpi)};
    AdjustWindowRectEx(&rect, styles.style, FALSE, styles.extended);
    return rect;
}

// Where the window's top-left corner goes: centred on the primary monitor's work area, at the
// configured position, or where the system puts new windows.
POINT position_of(const WindowSettings& settings, const RECT& outer, UINT dpi) {
    if (settings.center) {
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        const LONG width = outer.right - outer.left;
        const LONG height = outer.bottom - outer.top;
        // For an 800-pixel-wide window on a work area from 0 to 1920, the left edge is (1920 -
        // 800) / 2 = 560; the top edge is found the same way.
        return POINT{work.left + (work.right - work.left - width) / 2,
                     work.top + (work.bottom - work.top - height) / 2};
    }
    // A position needs both coordinates; with only one set, the system places the window.
    if (settings.x && settings.y) return POINT{scaled(*settings.x, dpi), scaled(*settings.y, dpi)};
    return POINT{CW_USEDEFAULT, CW_USEDEFAULT};
}

OwnedBrush brush_of(const WindowSettings& settings) {
    if (!settings.background_color) return nullptr;
    const config::Color& colour = *settings.background_color;
    return OwnedBrush(CreateSolidBrush(RGB(colour.red, colour.green, colour.blue)));
}

ShellError creation_error(const WindowSettings& settings, DWORD code) {
    return ShellError{ShellErrorKind::window_creation, "the system refused to make the window '" +
                                                           settings.label + "' (os error " +
                                                           std::to_string(code) + ")"};
}

// Where a window that opened fullscreen goes when it leaves fullscreen: the frame and size that
// its settings give it otherwise, where it was made.
FramedPlace framed_place(HWND window, const WindowSettings& settings, UINT dpi) {
    const Styles framed = styles_of(settings, false);
    RECT outer = outer_rect(settings, framed, dpi);
    RECT made{};
    GetWindowRect(window, &made);
    // The framed rectangle keeps its size but is moved so its corner sits where the fullscreen
    // window was made.
    OffsetRect(&outer, made.left - outer.left, made.top - outer.top);
    return FramedPlace{static_cast<LONG_PTR>(framed.style), placement_at(window, outer)};
}

void set_icon(HWND window, HICON icon) {
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

}  // namespace

NativeWindow::NativeWindow(HWND handle, std::unique_ptr<WindowState> state, OwnedIcon icon) noexcept
    : handle_(handle), state_(std::move(state)), icon_(std::move(icon)) {}

// The moved-from object's handle becomes null, so its destructor destroys nothing.
NativeWindow::NativeWindow(NativeWindow&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      state_(std::move(other.state_)),
      icon_(std::move(other.icon_)) {}

// A window that the state marks as already destroyed is not destroyed again, and a moved-from
// object has no handle to destroy.
NativeWindow::~NativeWindow() {
    // The window goes first: it draws with the brush and shows the icon until it is gone.
    if (handle_ != nullptr && !state_->destroyed) DestroyWindow(handle_);
}

void NativeWindow::toggle_fullscreen() {
    // A stored framed place means the window is fullscreen now, so it is restored and the place is
    // dropped; otherwise entering fullscreen records where to return.
    if (state_->framed) {
        leave_fullscreen(handle_, *state_->framed);
        state_->framed.reset();
    } else {
        state_->framed = enter_fullscreen(handle_);
    }
}

void NativeWindow::show(const WindowSettings& settings) const noexcept {
    if (settings.visible)
        ShowWindow(handle_, settings.maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}

std::expected<NativeWindow, ShellError> make_window(const WindowSettings& settings,
                                                    const lumi::context::IconImage* icon,
                                                    HWND owner) {
    const std::wstring class_name = settings.window_classname
                                        ? utf8_to_utf16(*settings.window_classname)
                                        : std::wstring(default_window_class);
    if (!register_window_class(class_name))
        return std::unexpected(creation_error(settings, GetLastError()));

    // The state lives on the heap and reaches the window procedure through CreateWindowExW's last
    // parameter, so its address must not change; the NativeWindow takes over that same object.
    auto state = std::make_unique<WindowState>(WindowState{
        limits_of(settings), brush_of(settings), settings.closable, settings.always_on_bottom});
    const Styles styles = styles_of(settings, settings.fullscreen);
    // Made at the system's DPI; WM_DPICHANGED follows the window to another monitor's.
    const UINT dpi = dpi_of(nullptr);
    const RECT outer = outer_rect(settings, styles, dpi);
    const POINT corner = position_of(settings, outer, dpi);
    const std::wstring title = utf8_to_utf16(settings.title);
    HWND handle =
        CreateWindowExW(styles.extended, class_name.c_str(), title.c_str(), styles.style, corner.x,
                        corner.y, outer.right - outer.left, outer.bottom - outer.top, owner,
                        nullptr, GetModuleHandleW(nullptr), state.get());
    if (handle == nullptr) return std::unexpected(creation_error(settings, GetLastError()));
    // The icon is set only when one could be made from the image; otherwise none is set.
    OwnedIcon window_icon = icon != nullptr ? icon_from_image(*icon) : nullptr;
    if (window_icon != nullptr) set_icon(handle, window_icon.get());
    // A window that cannot be closed shows Close greyed out in its system menu.
    if (!settings.closable) EnableMenuItem(GetSystemMenu(handle, FALSE), SC_CLOSE, MF_GRAYED);
    if (settings.fullscreen) state->framed = framed_place(handle, settings, dpi);
    apply_chrome(handle, settings);
    return NativeWindow(handle, std::move(state), std::move(window_icon));
}

}  // namespace vitrail::win32
