#pragma once
// One open window of the application: the native window, the web view that fills it, and the
// window events its messages become for the page.

#include <memory>
#include <string>

#include "shell/backends/win32/desktop_events.hpp"
#include "shell/backends/win32/native_window.hpp"
#include "shell/backends/win32/web_view_host.hpp"
#include "shell/backends/win32/window_events.hpp"

namespace vitrail {
class Application;
}

namespace vitrail::bridge {
class Bridge;
}

namespace vitrail::win32 {

class Win32Menus;

// What a window is handed of the run: the bridge its pages call and its events go to, where it
// reports what the desktop changed, and the menus that it shows and whose shortcuts its page's
// keys may be. All live as long as the run.
struct WindowWiring {
    bridge::Bridge& bridge;
    DesktopEvents& desktop;
    Win32Menus& menus;
};

class Window final : public WindowEvents {
public:
    Window(Application& application, const WindowWiring& wiring,
           const config::WindowSettings& settings, NativeWindow native);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const std::string& label() const noexcept { return settings_.label; }
    // The context's settings, which live as long as the process.
    const config::WindowSettings& settings() const noexcept { return settings_; }
    const NativeWindow& native() const noexcept { return native_; }
    WebViewHost& web_view() const noexcept { return *web_view_; }
    // As the predefined fullscreen item asks: the whole monitor without a frame, or back.
    void toggle_fullscreen() { native_.toggle_fullscreen(); }

    void window_resized(bool minimized) override;
    void window_moved() override;
    void window_focused() override;
    void window_activated(bool active) override;
    void close_requested() override;
    void dpi_changed() override;
    void desktop_changed(DesktopChange change) override;
    void window_closing() override;
    void window_destroyed() override;

private:
    friend std::expected<Window*, ShellError> make_window(Application&, const WindowWiring&,
                                                          const config::WindowSettings&);
    Application& application_;
    DesktopEvents& desktop_;
    const config::WindowSettings& settings_;
    NativeWindow native_;
    WindowEventSender events_;
    std::shared_ptr<WebViewHost> web_view_;
};

// Makes the window and its web view host, enters it into the application and starts the web
// view; the window shows once its content is in place. WindowCreation when its label is taken,
// its parent is not open, or the system refuses the window.
std::expected<Window*, ShellError> make_window(Application& application, const WindowWiring& wiring,
                                               const config::WindowSettings& settings);

}  // namespace vitrail::win32
