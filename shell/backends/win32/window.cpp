/*
 * Ties one Win32 window together. make_window checks that the label is free and the parent is
 * open, then makes the native window, the Window and its web view host. It records the window in
 * the application's windows and window_order, creates the menu, starts the web view and shows the
 * window. From then on the native window's messages arrive through the WindowEvents overrides,
 * which pass them to the web view host, to the event sender for the page, or to the desktop. Once
 * the native window is destroyed, its record is removed later from the loop.
 */
#include "shell/backends/win32/window.hpp"

#include <utility>

#include "shell/backends/win32/application.hpp"
#include "shell/backends/win32/host/win32_menus.hpp"
#include "shell/backends/win32/loop_tasks.hpp"
#include "shell/bridge/bridge.hpp"

namespace vitrail::win32 {
namespace {

// Every failure here has the kind window_creation and names the label, as in "the window 'main'
// cannot be made: a window with this label is open".
ShellError window_error(const config::WindowSettings& settings, const std::string& why) {
    return ShellError{ShellErrorKind::window_creation,
                      "the window '" + settings.label + "' cannot be made: " + why};
}

}  // namespace

Window::Window(Application& application, const WindowWiring& wiring,
               const config::WindowSettings& settings, NativeWindow native)
    : application_(application),
      desktop_(wiring.desktop),
      settings_(settings),
      native_(std::move(native)),
      events_(wiring.bridge.events(), settings.label) {}

Window::~Window() {
    // The web view lets go before the window it lives in is destroyed.
    if (web_view_) web_view_->close();
    // With the listener detached, messages that come while the native window is torn down no
    // longer reach this object.
    native_.listen(nullptr);
}

void Window::window_resized(bool minimized) {
    web_view_->window_resized(minimized);
    events_.resized(native_.handle());
}

void Window::window_moved() {
    web_view_->window_moved();
    events_.moved(native_.handle());
}

void Window::window_focused() { web_view_->window_focused(); }

void Window::window_activated(bool active) { events_.activated(active); }

void Window::close_requested() { events_.close_requested(); }

void Window::dpi_changed() { events_.scale_changed(native_.handle()); }

void Window::desktop_changed(DesktopChange change) { desktop_.changed(change); }

void Window::window_closing() { web_view_->close(); }

// The task copies the label and keeps only the application, because by the time the loop runs it
// the Window may already be gone.
void Window::window_destroyed() {
    // Not from inside the window's own messages: the record goes from the loop.
    post_to_loop([&application = application_, label = settings_.label] {
        forget_window(application, label);
    });
}

std::expected<Window*, ShellError> make_window(Application& application, const WindowWiring& wiring,
                                               const config::WindowSettings& settings) {
    // Labels are unique; a second window with a taken label fails before any native window exists.
    if (application.windows.contains(settings.label)) {
        return std::unexpected(window_error(settings, "a window with this label is open"));
    }
    HWND owner = nullptr;
    if (settings.parent) {
        const Window* parent = window_labelled(application, *settings.parent);
        if (parent == nullptr) {
            return std::unexpected(
                window_error(settings, "its parent '" + *settings.parent + "' is not open"));
        }
        owner = parent->native().handle();
    }
    // A null icon is passed when the context holds none.
    const lumi::context::IconImage* icon =
        application.context.window_icon ? &*application.context.window_icon : nullptr;
    auto native = win32::make_window(settings, icon, owner);
    if (!native) return std::unexpected(std::move(native.error()));

    auto window = std::make_unique<Window>(application, wiring, settings, std::move(*native));
    // The host needs the native handle, so the native window must exist first.
    window->web_view_ = std::make_shared<WebViewHost>(application, window->native_.handle(),
                                                      settings, wiring.bridge, wiring.menus);
    window->native_.listen(window.get());
    Window* made = window.get();
    // Ownership moves into the map, but `made` stays valid because the unique_ptr's object does
    // not move.
    application.windows.emplace(settings.label, std::move(window));
    application.window_order.push_back(settings.label);
    // The application menu, before the web view takes its bounds and the window shows.
    wiring.menus.window_created(settings.label);
    // The web view starts only once the window is recorded and its menu exists; showing comes
    // last.
    made->web_view_->start();
    made->native_.show(settings);
    return made;
}

}  // namespace vitrail::win32
