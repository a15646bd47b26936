#pragma once
// Menus over Win32: a window's menu is its menu bar (SetMenu), with its shortcuts in an
// accelerator table of the window; the application menu is shown so in every window without a
// menu of its own; a context menu is a pop-up menu (TrackPopupMenuEx) over the window.
//
// A context menu runs a modal loop of the system's until the user has chosen, so popup() posts
// it to a window of this facet's and returns: it opens once the call has returned, from the
// message loop, with TPM_RETURNCMD, and its choice is activated then.
//
// What the backend does with it, beside the Menus calls: it makes it with its windows and the
// native menus it shares with the tray; it hands each message of its loop to
// translate_accelerator() before dispatching it, and each key the web view reports while the page
// has the focus (its AcceleratorKeyPressed event) to translate_key(); it calls window_created()
// for every window it has made. The commands of a window's menu reach this facet by itself:
// every window that shows a menu is subclassed to hear them (WM_COMMAND) and its own end.

#include <windows.h>

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "shell/backends/win32/host/hidden_window.hpp"
#include "shell/backends/win32/host/menu_windows.hpp"
#include "shell/backends/win32/host/native_menus.hpp"
#include "shell/modules/host/menus.hpp"

namespace vitrail::win32 {

class Win32Menus final : public host::Menus {
public:
    // `windows` and `natives` must outlive this. On the UI thread.
    Win32Menus(MenuWindows& windows, NativeMenus& natives);
    // Takes the menu bars out of the windows that show them.
    ~Win32Menus() override;
    Win32Menus(const Win32Menus&) = delete;
    Win32Menus& operator=(const Win32Menus&) = delete;

    std::optional<std::shared_ptr<host::MenuNode>> set_window_menu(
        std::string_view window, std::shared_ptr<host::MenuNode> menu) override;
    std::shared_ptr<host::MenuNode> set_app_menu(std::shared_ptr<host::MenuNode> menu) override;
    bool popup(std::shared_ptr<host::MenuNode> menu, std::string_view window,
               std::optional<host::Point> at) override;
    void item_changed(const host::MenuNode& node) override;
    void items_changed(const host::MenuNode& node) override;

    // A key message of the loop that is a shortcut of the menu of its window's top-level window
    // becomes that item's command; true when it did, and the message must not be dispatched.
    bool translate_accelerator(MSG& message);
    // The same for a key that the web view of `window` reports: `message` is WM_KEYDOWN or
    // WM_SYSKEYDOWN (with Alt), `virtual_key` and `lparam` as the runtime gives them. True when
    // it was a shortcut, which the web view must then take as handled.
    bool translate_key(HWND window, UINT message, UINT virtual_key, LPARAM lparam);
    // The backend has made the window labelled `window`: the application menu goes into it.
    void window_created(std::string_view window);

    struct Bar;

private:
    struct Popup {
        std::shared_ptr<host::MenuNode> menu;
        std::string window;
        POINT at;
    };

    Bar* bar_of(std::string_view window);
    void show(Bar& bar);
    void refresh_bars();
    void detach(HWND window);
    void run_popup();
    static LRESULT CALLBACK subclass(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                     UINT_PTR id, DWORD_PTR self);

    MenuWindows& windows_;
    NativeMenus& natives_;
    std::shared_ptr<host::MenuNode> app_menu_;
    std::map<std::string, std::unique_ptr<Bar>, std::less<>> bars_;  // the windows shown to
    std::deque<Popup> popups_;                                       // posted, not yet open
    HiddenWindow tasks_;
};

}  // namespace vitrail::win32
