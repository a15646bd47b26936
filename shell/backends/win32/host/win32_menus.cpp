#include "shell/backends/win32/host/win32_menus.hpp"

#include <commctrl.h>

#include <utility>

#include "shell/backends/win32/host/dpi.hpp"
#include "shell/main_thread.hpp"

namespace vitrail::win32 {

struct Win32Menus::Bar {
    std::string label;
    HWND window = nullptr;
    std::shared_ptr<host::MenuNode> own{};  // the window's own menu; null for none
    HMENU menu = nullptr;  // the native bar shown: of the window's own menu or the application's
    HACCEL accelerators = nullptr;
};

namespace {

constexpr UINT popup_message = WM_APP + 1;
constexpr UINT_PTR subclass_id = 0x4D454E55;  // this facet's among a window's subclasses

// A logical point of the window's client area on the screen, in physical pixels.
POINT screen_point(HWND window, host::Point at) {
    const UINT dpi = dpi_of(window);
    POINT point{scaled(at.x, dpi), scaled(at.y, dpi)};
    ClientToScreen(window, &point);
    return point;
}

}  // namespace

Win32Menus::Win32Menus(MenuWindows& windows, NativeMenus& natives)
    : windows_(windows),
      natives_(natives),
      tasks_(HiddenWindow::Kind::message_only,
             [this](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                 if (message != popup_message) return std::nullopt;
                 run_popup();
                 return 0;
             }) {}

Win32Menus::~Win32Menus() {
    while (!bars_.empty()) detach(bars_.begin()->second->window);
}

// The record of the window labelled `window`, made when it has none; null when no window has
// that label.
Win32Menus::Bar* Win32Menus::bar_of(std::string_view window) {
    HWND handle = windows_.window(window);
    if (handle == nullptr) return nullptr;
    auto found = bars_.find(window);
    if (found != bars_.end() && found->second->window == handle) return found->second.get();
    if (found != bars_.end()) detach(found->second->window);  // a window gone, its label reused
    auto bar = std::make_unique<Bar>(Bar{.label = std::string(window), .window = handle});
    SetWindowSubclass(handle, subclass, subclass_id, reinterpret_cast<DWORD_PTR>(this));
    return bars_.emplace(std::string(window), std::move(bar)).first->second.get();
}

// Gives the window the bar of its own menu, or of the application's, or none; and the shortcuts
// of that bar.
void Win32Menus::show(Bar& bar) {
    const std::shared_ptr<host::MenuNode>& menu = bar.own ? bar.own : app_menu_;
    HMENU native = menu ? natives_.make(menu, bar.label, true) : nullptr;
    SetMenu(bar.window, native);
    if (bar.menu != nullptr) natives_.release(bar.menu);
    bar.menu = native;
    refresh_bars();
}

// Every bar drawn anew and its shortcuts taken from what it shows now.
void Win32Menus::refresh_bars() {
    for (auto& [label, bar] : bars_) {
        if (bar->accelerators != nullptr) DestroyAcceleratorTable(bar->accelerators);
        std::vector<ACCEL> entries;
        if (bar->menu != nullptr) entries = natives_.accelerators(bar->menu);
        bar->accelerators = entries.empty() ? nullptr
                                            : CreateAcceleratorTableW(
                                                  entries.data(), static_cast<int>(entries.size()));
        DrawMenuBar(bar->window);
    }
}

// Forgets the window: its bar, its shortcuts and the subclass that hears it.
void Win32Menus::detach(HWND window) {
    for (auto found = bars_.begin(); found != bars_.end(); ++found) {
        Bar& bar = *found->second;
        if (bar.window != window) continue;
        RemoveWindowSubclass(window, subclass, subclass_id);
        // The system destroys a window's menu with the window; this one is the native menus'.
        if (IsWindow(window)) SetMenu(window, nullptr);
        if (bar.menu != nullptr) natives_.release(bar.menu);
        if (bar.accelerators != nullptr) DestroyAcceleratorTable(bar.accelerators);
        bars_.erase(found);
        return;
    }
}

std::optional<std::shared_ptr<host::MenuNode>> Win32Menus::set_window_menu(
    std::string_view window, std::shared_ptr<host::MenuNode> menu) {
    expect_main_thread();
    Bar* bar = bar_of(window);
    if (bar == nullptr) return std::nullopt;
    std::shared_ptr<host::MenuNode> before = std::exchange(bar->own, std::move(menu));
    show(*bar);
    return before;
}

std::shared_ptr<host::MenuNode> Win32Menus::set_app_menu(std::shared_ptr<host::MenuNode> menu) {
    expect_main_thread();
    std::shared_ptr<host::MenuNode> before = std::exchange(app_menu_, std::move(menu));
    for (const std::string& label : windows_.window_labels()) {
        // A window that never showed a menu has nothing to take away.
        Bar* bar = app_menu_ || bars_.contains(label) ? bar_of(label) : nullptr;
        if (bar != nullptr && !bar->own) show(*bar);
    }
    return before;
}

void Win32Menus::window_created(std::string_view window) {
    if (!app_menu_) return;
    if (Bar* bar = bar_of(window); bar != nullptr && !bar->own) show(*bar);
}

bool Win32Menus::popup(std::shared_ptr<host::MenuNode> menu, std::string_view window,
                       std::optional<host::Point> at) {
    expect_main_thread();
    HWND handle = windows_.window(window);
    if (handle == nullptr) return false;
    POINT point{};
    if (at)
        point = screen_point(handle, *at);
    else
        GetCursorPos(&point);
    popups_.push_back({std::move(menu), std::string(window), point});
    if (!PostMessageW(tasks_.handle(), popup_message, 0, 0)) popups_.pop_back();
    return true;
}

// The oldest context menu posted, open until the user chooses or dismisses it.
void Win32Menus::run_popup() {
    if (popups_.empty()) return;
    const Popup popup = std::move(popups_.front());
    popups_.pop_front();
    HWND window = windows_.window(popup.window);
    HMENU native = window != nullptr ? natives_.make(popup.menu, popup.window, false) : nullptr;
    if (native == nullptr) return;
    const auto command = static_cast<UINT>(TrackPopupMenuEx(
        native, TPM_RETURNCMD | TPM_RIGHTBUTTON, popup.at.x, popup.at.y, window, nullptr));
    if (command != 0) natives_.activate(command);
    natives_.release(native);
}

void Win32Menus::item_changed(const host::MenuNode& node) {
    expect_main_thread();
    natives_.item_changed(node);
    refresh_bars();
}

void Win32Menus::items_changed(const host::MenuNode& node) {
    expect_main_thread();
    natives_.items_changed(node);
    refresh_bars();
}

bool Win32Menus::translate_accelerator(MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    for (const auto& [label, bar] : bars_)
        if (bar->window == root && bar->accelerators != nullptr)
            return TranslateAcceleratorW(root, bar->accelerators, &message) != 0;
    return false;
}

bool Win32Menus::translate_key(HWND window, UINT message, UINT virtual_key, LPARAM lparam) {
    MSG key{};
    key.hwnd = window;
    key.message = message;
    key.wParam = virtual_key;
    key.lParam = lparam;
    return translate_accelerator(key);
}

LRESULT CALLBACK Win32Menus::subclass(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                      UINT_PTR, DWORD_PTR self) {
    auto& menus = *reinterpret_cast<Win32Menus*>(self);
    // A command with no control's window comes from a menu (0) or an accelerator (1).
    if (message == WM_COMMAND && lparam == 0 && HIWORD(wparam) <= 1 &&
        menus.natives_.activate(LOWORD(wparam)))
        return 0;
    if (message == WM_DESTROY) menus.detach(window);
    return DefSubclassProc(window, message, wparam, lparam);
}

}  // namespace vitrail::win32
