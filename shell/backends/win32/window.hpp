#pragma once
// One open window of the application: the native window and the web view that fills it.

#include <memory>
#include <string>

#include "shell/backends/win32/native_window.hpp"
#include "shell/backends/win32/web_view_host.hpp"

namespace vitrail {
class Application;
}

namespace vitrail::win32 {

class Window final : public WindowEvents {
public:
    Window(Application& application, std::string label, NativeWindow native) noexcept;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const std::string& label() const noexcept { return label_; }
    const NativeWindow& native() const noexcept { return native_; }
    WebViewHost& web_view() const noexcept { return *web_view_; }

    void window_resized(bool minimized) override;
    void window_moved() override;
    void window_focused() override;
    void window_closing() override;
    void window_destroyed() override;

private:
    friend std::expected<Window*, ShellError> make_window(Application&,
                                                          const config::WindowSettings&);
    Application& application_;
    std::string label_;
    NativeWindow native_;
    std::shared_ptr<WebViewHost> web_view_;
};

// Makes the window and its web view host, enters it into the application and starts the web
// view; the window shows once its content is in place. WindowCreation when its label is taken,
// its parent is not open, or the system refuses the window.
std::expected<Window*, ShellError> make_window(Application& application,
                                               const config::WindowSettings& settings);

}  // namespace vitrail::win32
