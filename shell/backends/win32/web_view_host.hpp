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
#include "shell/backends/win32/web_view_settings.hpp"
#include "shell/backends/win32/webview2.hpp"

namespace vitrail {
class Application;
}

namespace vitrail::win32 {

// A message a document of the page posted (window.chrome.webview.postMessage), with what the
// runtime says of its sender. The bridge reads calls from these.
struct PageMessage {
    // The sending frame: null for the top document, else the iframe's frame object, whose own
    // message event delivered it (lent for the call: kept, it needs a reference of its own).
    ICoreWebView2Frame* frame = nullptr;
    std::wstring source;  // the sending document's address, as the runtime reports it
    std::wstring json;    // the message as JSON
};

class WebViewHost : public std::enable_shared_from_this<WebViewHost> {
public:
    WebViewHost(Application& application, HWND window, const config::WindowSettings& settings);

    // Starts making the environment; the rest follows from the loop.
    void start();

    // The window's messages.
    void window_resized(bool minimized);
    void window_moved();
    void window_focused();
    // Closes the controller and lets go of the runtime's objects; before the window is
    // destroyed. Once is enough; later calls do nothing.
    void close();

    // Posts a JSON message to the top document (window.chrome.webview's message event). The
    // bridge's events leave through here. False when there is no page to post to.
    bool post_to_page(std::wstring_view json) const;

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
    void serve_own_pages();

    // Where a page's message enters the shell: the command bridge takes it here.
    void page_message_received(PageMessage message);
    void process_failed(COREWEBVIEW2_PROCESS_FAILED_KIND kind);
    void reload_after_crash();
    void remake_after_browser_failure();
    void fail(const std::string& what, HRESULT result);
    void let_go();

    Application& application_;
    HWND window_;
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
};

}  // namespace vitrail::win32
