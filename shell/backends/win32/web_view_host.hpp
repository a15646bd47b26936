#pragma once
// The web view of one window on the WebView2 runtime: its environment, its controller and its
// ICoreWebView2, made one after the other through the runtime's completion handlers, and every
// event of the runtime wired once, in wire_events.
//
// Lifetimes. The host belongs to its window's record and is held through a shared pointer: each
// handler the runtime keeps holds only a weak one, so a handler that comes after the window has
// gone finds no host and does nothing. The host owns one reference to each runtime object; it
// lets go of them in close(), which runs before the window is destroyed (the runtime's rule:
// Controller::Close while its parent window still exists). After a browser-process failure the
// host makes a new environment, controller and web view; handlers of the earlier ones carry
// their generation and are ignored.
//
// Threading: every call into the runtime and every handler runs on the UI thread, from the loop;
// no handler runs a nested message loop (anything that would, such as a message box or starting
// the browser, is posted and runs after the handler has returned).

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "context/config/window_settings.hpp"
#include "shell/backends/win32/com_ref.hpp"
#include "shell/backends/win32/restart_budget.hpp"
#include "shell/backends/win32/web_view_bridge.hpp"
#include "shell/backends/win32/web_view_settings.hpp"
#include "shell/backends/win32/webview2.hpp"
#include "shell/modules/host/menus.hpp"

namespace vitrail {
class Application;
}

namespace vitrail::win32 {

class Win32Menus;

class WebViewHost : public std::enable_shared_from_this<WebViewHost> {
public:
    // `bridge` answers its pages' calls, and `menus` hears the keys that its page does not take
    // (the shortcuts of the window's menu); both must outlive the host.
    WebViewHost(Application& application, HWND window, const config::WindowSettings& settings,
                bridge::Bridge& bridge, Win32Menus& menus);

    // Starts making the environment; the rest follows from the loop.
    void start();

    // The window's messages.
    void window_resized(bool minimized);
    void window_moved();
    void window_focused();
    // Closes the controller and lets go of the runtime's objects; before the window is
    // destroyed. Once is enough; later calls do nothing.
    void close();

    // Hands a bridge event to the frame whose document `document` listened; dropped when that
    // document is gone.
    void deliver(std::uint64_t document, std::string_view message) {
        bridge_.deliver(document, message);
    }

    // Opens the runtime's developer tools for the page, when there is one.
    void open_devtools() const;

    // Runs copy, cut, paste, select_all, undo or redo in the page, as its menu item asks.
    void run_editing_command(host::PredefinedItem command) const;

private:
    // What every handler and posted task holds of its host: the host, while it lives, is not
    // closed and still stands at the generation it had when the handler was made.
    struct Ref {
        std::weak_ptr<WebViewHost> host;
        std::uint32_t generation = 0;
        std::shared_ptr<WebViewHost> lock() const;
    };
    Ref ref() { return Ref{weak_from_this(), generation_}; }

    void make_environment();
    void environment_made(HRESULT result, ICoreWebView2Environment* environment);
    void make_controller();
    void controller_made(HRESULT result, ICoreWebView2Controller* controller);
    void configure_controller();
    void apply_page_settings();
    void wire_events();
    void key_pressed(ICoreWebView2AcceleratorKeyPressedEventArgs* args);
    void wire_frame(ICoreWebView2Frame* frame);
    void serve_own_pages();
    void start_bridge();
    std::string bridge_script_failure() const;  // what the runtime could not do, for fail()
    void process_failed(COREWEBVIEW2_PROCESS_FAILED_KIND kind);
    void reload_after_crash();
    void remake_after_browser_failure();
    void fail(const std::string& what, HRESULT result);
    void let_go();

    Application& application_;
    HWND window_;
    Win32Menus& menus_;
    const config::WindowSettings& settings_;
    const EnvironmentSettings environment_settings_;
    const std::string first_address_;
    const std::string own_pages_origin_;

    ComRef<ICoreWebView2Environment> environment_;
    ComRef<ICoreWebView2Controller> controller_;
    ComRef<ICoreWebView2> web_view_;
    std::uint32_t generation_ = 0;  // counts the environments made
    bool closed_ = false;
    bool minimized_ = false;
    RestartBudget render_restarts_{};
    RestartBudget browser_restarts_{};
    PageBridge bridge_;
};

}  // namespace vitrail::win32
