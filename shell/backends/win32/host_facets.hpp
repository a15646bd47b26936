#pragma once
// The host's facets as the Win32 backend implements them over the application's records:
// windows, web views and monitors (win32_windows.hpp), menus, tray icons, images and base
// directories (host/). The bridge has them made when it is made, with the reports they send it;
// they live as long as the run.

#include "shell/backends/win32/host/menu_windows.hpp"
#include "shell/backends/win32/host/native_menus.hpp"
#include "shell/backends/win32/host/win32_directories.hpp"
#include "shell/backends/win32/host/win32_images.hpp"
#include "shell/backends/win32/host/win32_menus.hpp"
#include "shell/backends/win32/host/win32_tray.hpp"
#include "shell/backends/win32/win32_windows.hpp"
#include "shell/modules/host/facets.hpp"

namespace vitrail {
class Application;
}

namespace vitrail::win32 {

// The menus' view of the application's windows (host/menu_windows.hpp).
class ApplicationMenuWindows final : public MenuWindows {
public:
    explicit ApplicationMenuWindows(Application& application) : application_(application) {}

    HWND window(std::string_view label) override;
    std::vector<std::string> window_labels() override;
    void run_editing_command(std::string_view label, host::PredefinedItem command) override;
    void toggle_fullscreen(std::string_view label) override;
    void quit() override;

private:
    Application& application_;
};

class HostFacets {
public:
    HostFacets(Application& application, const host::Reports& reports);
    HostFacets(const HostFacets&) = delete;
    HostFacets& operator=(const HostFacets&) = delete;

    host::Facets facets() noexcept;
    // For the backend's loop, its windows and web views (win32_menus.hpp), and the end of the
    // application (win32_tray.hpp).
    Win32Menus& menus() noexcept { return menus_; }
    Win32Tray& tray() noexcept { return tray_; }

private:
    Win32Windows windows_;
    ApplicationMenuWindows menu_windows_;
    Win32Images images_;
    Win32Directories directories_;
    NativeMenus natives_;
    Win32Menus menus_;
    Win32Tray tray_;
};

}  // namespace vitrail::win32
