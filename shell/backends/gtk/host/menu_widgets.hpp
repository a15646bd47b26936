#pragma once
// GTK widgets for the menu module's nodes, kept in step with them. Each node may have widgets in
// several places at once (window menu bars, context menus, tray menus); every widget is
// registered under its node until GTK destroys it, so that a change reaches all of them.
//
// Activating an item reports it (host::MenuActivations) and then shows the item's node as it is
// after the report, in every place it stands; a predefined item does its work in the window the
// widget belongs to instead.

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "shell/backends/gtk/host/window_shell.hpp"
#include "shell/modules/host/menus.hpp"

namespace vitrail::gtk {

// The widgets that `container` holds, in order; borrowed from it.
std::vector<GtkWidget*> children_of(GtkContainer* container);

class MenuWidgets {
public:
    // Where widgets stand: the window whose predefined actions their items do ("" for none, as
    // in a tray icon's menu), and the group their shortcuts go into (null where shortcuts are
    // only shown: context and tray menus). The group must outlive the widgets.
    struct Place {
        std::string window;
        GtkAccelGroup* shortcuts = nullptr;
    };

    // `windows` and `activations` must outlive this.
    MenuWidgets(WindowShell& windows, host::MenuActivations& activations)
        : windows_(windows), activations_(activations) {}
    MenuWidgets(const MenuWidgets&) = delete;
    MenuWidgets& operator=(const MenuWidgets&) = delete;
    // Widgets that outlive this are cut loose: they no longer act or change.
    ~MenuWidgets();

    // Fills `shell` (a menu bar or menu) with widgets for the items of `menu`.
    void fill(GtkMenuShell* shell, const std::shared_ptr<host::MenuNode>& menu, const Place& place);

    void item_changed(const host::MenuNode& node);
    void items_changed(const host::MenuNode& node);

    struct Binding;

private:
    GtkWidget* make_item(const std::shared_ptr<host::MenuNode>& node, const Place& place);
    void fill_items(GtkMenuShell* shell, const host::MenuNode& menu, const Place& place);
    Binding* bind(GtkWidget* widget, const std::shared_ptr<host::MenuNode>& node,
                  const Place& place, bool shell);
    void show(Binding& binding);
    void activated(Binding& binding);
    void perform(host::PredefinedItem item, const std::string& window);
    static void on_destroy(GtkWidget* widget, gpointer binding);
    static void on_activate(GtkMenuItem* item, gpointer binding);

    WindowShell& windows_;
    host::MenuActivations& activations_;
    std::unordered_multimap<const host::MenuNode*, Binding*> items_;
    std::unordered_multimap<const host::MenuNode*, Binding*> shells_;
};

}  // namespace vitrail::gtk
