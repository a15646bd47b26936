#pragma once
// Menus over GTK: a window's menu is a GtkMenuBar packed above its web view, with its shortcuts in
// an accelerator group of the window; the application menu is shown so in every window without
// a menu of its own; a context menu is a GtkMenu popped up over the window.

#include <map>
#include <string>

#include "shell/backends/gtk/host/menu_widgets.hpp"
#include "shell/modules/host/menus.hpp"

namespace vitrail::gtk {

class GtkMenus final : public host::Menus {
public:
    // `widgets` makes the widgets of every menu and must outlive this.
    GtkMenus(WindowShell& windows, MenuWidgets& widgets) : windows_(windows), widgets_(widgets) {}
    GtkMenus(const GtkMenus&) = delete;
    GtkMenus& operator=(const GtkMenus&) = delete;
    ~GtkMenus() override;

    std::optional<std::shared_ptr<host::MenuNode>> set_window_menu(
        std::string_view window, std::shared_ptr<host::MenuNode> menu) override;
    std::shared_ptr<host::MenuNode> set_app_menu(std::shared_ptr<host::MenuNode> menu) override;
    bool popup(std::shared_ptr<host::MenuNode> menu, std::string_view window,
               std::optional<host::Point> at) override;
    void item_changed(const host::MenuNode& node) override;
    void items_changed(const host::MenuNode& node) override;

    // For the backend, when it has made a window: the application menu goes into it.
    void window_created(std::string_view window);

    struct Bar;

private:
    // Shows `menu` as the window's menu bar in place of the one there, or no bar for null.
    void show_bar(const std::string& window, const std::shared_ptr<host::MenuNode>& menu);
    void remove_bar(const std::string& window);
    static void on_bar_destroyed(GtkWidget* bar, gpointer data);

    WindowShell& windows_;
    MenuWidgets& widgets_;
    std::map<std::string, std::shared_ptr<host::MenuNode>, std::less<>> own_menus_;
    std::shared_ptr<host::MenuNode> app_menu_;
    std::map<std::string, Bar*, std::less<>> bars_;  // the bar each window shows
};

}  // namespace vitrail::gtk
