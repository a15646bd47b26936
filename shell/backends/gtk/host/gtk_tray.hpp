#pragma once
// Tray icons over libayatana-appindicator: status notifier items that the tray hosts of today's
// Linux desktops show. Such an item shows a picture from a file, so each icon's picture is
// written as a PNG of its own into a directory: the shell's own below the user's runtime
// directory, or one the page names. A click on the item opens its menu; the host reports no
// click of its own to the application.

#include <gtk/gtk.h>

#include <string>

#include "shell/backends/gtk/host/menu_widgets.hpp"
#include "shell/modules/host/tray.hpp"

namespace vitrail::gtk {

class GtkTray final : public host::Tray {
public:
    // `identifier` names the items on the desktop's bus and the shell's own icon directory.
    // `widgets` makes the icons' menus and must outlive every icon.
    GtkTray(MenuWidgets& widgets, std::string identifier)
        : widgets_(widgets), identifier_(std::move(identifier)) {}
    std::unique_ptr<host::TrayIcon> create() override;

private:
    MenuWidgets& widgets_;
    std::string identifier_;
    unsigned made_ = 0;
};

// Whether a tray host runs on the desktop's session bus to show status notifier items.
bool tray_host_present();

}  // namespace vitrail::gtk
