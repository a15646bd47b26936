#pragma once
// The host's facets as the GTK backend implements them over the application's records: windows
// and web views (gtk_windows.hpp), menus, tray icons, images and directories (host/). The bridge
// has them made when it is made, with the reports they send it; they live as long as the run.

#include "shell/backends/gtk/gtk_windows.hpp"
#include "shell/backends/gtk/host/gtk_directories.hpp"
#include "shell/backends/gtk/host/gtk_images.hpp"
#include "shell/backends/gtk/host/gtk_menus.hpp"
#include "shell/backends/gtk/host/gtk_tray.hpp"
#include "shell/backends/gtk/host/menu_widgets.hpp"
#include "shell/backends/gtk/host/window_shell.hpp"
#include "shell/modules/host/facets.hpp"

namespace vitrail {
class Application;
}

namespace vitrail::gtk {

// The menus' view of the application's windows (host/window_shell.hpp).
class ApplicationWindowShell final : public WindowShell {
public:
    explicit ApplicationWindowShell(Application& application) : application_(application) {}

    GtkWindow* window(std::string_view label) override;
    GtkBox* menu_box(std::string_view label) override;
    std::vector<std::string> window_labels() override;
    void run_editing_command(std::string_view label, std::string_view command) override;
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
    // For the backend, when it has made a window: the application menu goes into it.
    GtkMenus& menus() noexcept { return menus_; }

private:
    GtkWindows windows_;
    ApplicationWindowShell window_shell_;
    GtkImages images_;
    GtkDirectories directories_;
    MenuWidgets menu_widgets_;
    GtkMenus menus_;
    GtkTray tray_;
};

}  // namespace vitrail::gtk
