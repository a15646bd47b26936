#pragma once
// Tray icons over libayatana-appindicator: status notifier items that the tray hosts of today's
// Linux desktops show. Such an item shows a picture from a file, so each icon's picture is
// written as a PNG of its own into a directory: the shell's own below the user's runtime
// directory, or one the page names. A click on the item opens its menu; the host reports no
// click of its own to the application. Whether a tray host runs is watched on the session bus
// without waiting: the answer comes to the main loop and is kept for the icons to tell.

#include <gtk/gtk.h>

#include <string>

#include "shell/backends/gtk/host/menu_widgets.hpp"
#include "shell/modules/host/tray.hpp"

namespace vitrail::gtk {

class GtkTray final : public host::Tray {
public:
    // `identifier` names the items on the desktop's bus and the shell's own icon directory.
    // `widgets` makes the icons' menus; it and this must outlive every icon. The watch of the
    // tray host starts here.
    GtkTray(MenuWidgets& widgets, std::string identifier);
    ~GtkTray() override;
    GtkTray(const GtkTray&) = delete;
    GtkTray& operator=(const GtkTray&) = delete;

    std::unique_ptr<host::TrayIcon> create(host::TrayIconName name) override;

    // Whether a tray host runs on the desktop's session bus to show status notifier items, as the
    // watch last heard; false until it has heard, and where there is no session bus.
    bool host_present() const noexcept { return host_present_; }

private:
    static void on_host_appeared(GDBusConnection*, const gchar*, const gchar*, gpointer self);
    static void on_host_vanished(GDBusConnection*, const gchar*, gpointer self);

    MenuWidgets& widgets_;
    std::string identifier_;
    unsigned made_ = 0;
    bool host_present_ = false;
    guint watch_;
};

}  // namespace vitrail::gtk
