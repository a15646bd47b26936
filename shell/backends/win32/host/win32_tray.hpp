#pragma once
// Tray icons over the shell's notification area (Shell_NotifyIconW, version 4): each icon is one
// of a hidden window of this facet's, which hears what the user does with it. The picture is an
// icon made from the image's pixels, the tooltip the system's own. The menu opens on a right
// click (or the keyboard's menu key) and, while the icon says so, on a left click too; every
// press, release and double click of a button on the icon, and the pointer coming onto it,
// moving over it and leaving it, is reported (host::TrayActivity).
//
// Explorer loses every icon when it restarts and then tells every top-level window
// ("TaskbarCreated"): the visible icons are added again. An icon leaves the notification area
// when it is destroyed, hidden, or when the backend calls remove_icons() as the application ends.

#include <windows.h>

#include <shellapi.h>

#include <map>
#include <memory>

#include "shell/backends/win32/host/hidden_window.hpp"
#include "shell/backends/win32/host/native_menus.hpp"
#include "shell/modules/host/tray.hpp"

namespace vitrail::win32 {

class Win32TrayIcon;

class Win32Tray final : public host::Tray {
public:
    // Where the icons are handed to the shell; Shell_NotifyIconW itself but in tests.
    using Notify = BOOL(WINAPI*)(DWORD message, PNOTIFYICONDATAW data);
    // The message that the shell sends to the hidden window about its icons.
    static constexpr UINT callback_message = WM_APP + 2;

    // `menus` makes the icons' menus and must outlive this, which must outlive every icon. On the
    // UI thread.
    Win32Tray(NativeMenus& menus, host::TrayActivity& activity, Notify notify = Shell_NotifyIconW);
    ~Win32Tray() override = default;
    Win32Tray(const Win32Tray&) = delete;
    Win32Tray& operator=(const Win32Tray&) = delete;

    std::unique_ptr<host::TrayIcon> create(host::TrayIconName name) override;

    // Takes every icon out of the notification area for good: the application ends.
    void remove_icons();

    // The window that the icons belong to (NOTIFYICONDATAW::hWnd).
    HWND window() const noexcept { return window_.handle(); }

private:
    friend class Win32TrayIcon;

    std::optional<LRESULT> on_message(UINT message, WPARAM wparam, LPARAM lparam);
    void open_menu(std::shared_ptr<host::MenuNode> menu, POINT at);
    UINT next_id();

    NativeMenus& menus_;
    host::TrayActivity& activity_;
    Notify notify_;
    UINT taskbar_created_;
    std::map<UINT, Win32TrayIcon*> icons_;  // by their id, which the shell's messages carry
    UINT next_id_ = 1;
    bool ending_ = false;
    HiddenWindow window_;
};

}  // namespace vitrail::win32
