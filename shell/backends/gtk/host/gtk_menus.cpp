#include "shell/backends/gtk/host/gtk_menus.hpp"

#include <utility>

#include "shell/backends/gtk/gobject_ref.hpp"
#include "shell/main_thread.hpp"

namespace vitrail::gtk {

struct GtkMenus::Bar {
    GtkMenus* owner;
    std::string window;
    GtkWidget* widget;
    GtkWindow* toplevel;
    GtkAccelGroup* shortcuts;
};

GtkMenus::~GtkMenus() {
    while (!bars_.empty()) remove_bar(bars_.begin()->first);
}

void GtkMenus::on_bar_destroyed(GtkWidget*, gpointer data) {
    auto* bar = static_cast<Bar*>(data);
    auto shown = bar->owner->bars_.find(bar->window);
    // Destroyed with its window, rather than replaced: the window's own menu goes too.
    if (shown != bar->owner->bars_.end() && shown->second == bar) {
        bar->owner->bars_.erase(shown);
        bar->owner->own_menus_.erase(bar->window);
    }
    delete bar;
}

void GtkMenus::remove_bar(const std::string& window) {
    auto shown = bars_.find(window);
    if (shown == bars_.end()) return;
    Bar* bar = shown->second;
    bars_.erase(shown);
    gtk_window_remove_accel_group(bar->toplevel, bar->shortcuts);
    gtk_widget_destroy(bar->widget);
}

void GtkMenus::show_bar(const std::string& window, const std::shared_ptr<host::MenuNode>& menu) {
    remove_bar(window);
    GtkBox* box = windows_.menu_box(window);
    GtkWindow* toplevel = windows_.window(window);
    if (menu == nullptr || box == nullptr || toplevel == nullptr) return;
    GtkWidget* widget = gtk_menu_bar_new();
    auto owned_shortcuts = adopt(gtk_accel_group_new());
    GtkAccelGroup* shortcuts = owned_shortcuts.get();
    auto* bar = new Bar{this, window, widget, toplevel, shortcuts};
    // The bar owns the group, which goes with the bar's last reference, once its items (whose
    // shortcuts are in it) are gone; the "destroy" signal comes before them.
    g_object_set_data_full(G_OBJECT(widget), "vitrail-shortcuts", owned_shortcuts.release(),
                           g_object_unref);
    gtk_window_add_accel_group(toplevel, shortcuts);
    widgets_.fill(GTK_MENU_SHELL(widget), menu, {window, shortcuts});
    g_signal_connect(widget, "destroy", G_CALLBACK(on_bar_destroyed), bar);
    gtk_box_pack_start(box, widget, FALSE, FALSE, 0);
    gtk_box_reorder_child(box, widget, 0);
    gtk_widget_show_all(widget);
    bars_.emplace(window, bar);
}

std::optional<std::shared_ptr<host::MenuNode>> GtkMenus::set_window_menu(
    std::string_view window, std::shared_ptr<host::MenuNode> menu) {
    expect_main_thread();
    if (windows_.menu_box(window) == nullptr) return std::nullopt;
    std::string label(window);
    std::shared_ptr<host::MenuNode> before;
    if (auto own = own_menus_.find(label); own != own_menus_.end()) {
        before = std::move(own->second);
        own_menus_.erase(own);
    }
    if (menu != nullptr) own_menus_.emplace(label, menu);
    show_bar(label, menu != nullptr ? menu : app_menu_);
    return before;
}

std::shared_ptr<host::MenuNode> GtkMenus::set_app_menu(std::shared_ptr<host::MenuNode> menu) {
    expect_main_thread();
    std::shared_ptr<host::MenuNode> before = std::exchange(app_menu_, std::move(menu));
    for (const std::string& window : windows_.window_labels())
        if (!own_menus_.contains(window)) show_bar(window, app_menu_);
    return before;
}

void GtkMenus::item_changed(const host::MenuNode& node) {
    expect_main_thread();
    widgets_.item_changed(node);
}

void GtkMenus::items_changed(const host::MenuNode& node) {
    expect_main_thread();
    widgets_.items_changed(node);
}

void GtkMenus::window_created(std::string_view window) {
    expect_main_thread();
    if (app_menu_ != nullptr && !own_menus_.contains(window))
        show_bar(std::string(window), app_menu_);
}

namespace {

// A context menu goes once it is closed; later, since an item's activation comes after the menu
// closes. The idle holds a reference of its own until then, released with the source.
void on_popup_closed(GtkMenuShell* menu, gpointer) {
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        [](gpointer widget) {
            gtk_widget_destroy(GTK_WIDGET(widget));
            return G_SOURCE_REMOVE;
        },
        share(menu).release(), g_object_unref);
}

}  // namespace

bool GtkMenus::popup(std::shared_ptr<host::MenuNode> menu, std::string_view window,
                     std::optional<host::Point> at) {
    expect_main_thread();
    GtkWindow* toplevel = windows_.window(window);
    GtkBox* box = windows_.menu_box(window);
    if (toplevel == nullptr || box == nullptr) return false;
    GtkWidget* popup = gtk_menu_new();
    widgets_.fill(GTK_MENU_SHELL(popup), menu, {std::string(window), nullptr});
    gtk_menu_attach_to_widget(GTK_MENU(popup), GTK_WIDGET(toplevel), nullptr);
    g_signal_connect(popup, "deactivate", G_CALLBACK(on_popup_closed), nullptr);
    gtk_widget_show_all(popup);
    GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(toplevel));
    if (surface == nullptr) {
        gtk_widget_destroy(popup);
        return false;
    }
    // A page's call comes with no GTK event of its own, and a menu opened without one has no
    // hold on the pointer: it would not take clicks. A press of the pointer stands in for it.
    // The event holds a reference of its own to the window, released with the event.
    g_autoptr(GdkEvent) trigger = gdk_event_new(GDK_BUTTON_PRESS);
    trigger->button.window = share(surface).release();
    trigger->button.time = GDK_CURRENT_TIME;
    trigger->button.button = GDK_BUTTON_SECONDARY;
    gdk_event_set_device(
        trigger,
        gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(surface))));
    if (at) {
        // The point is in the window's content, which the box fills.
        int x = 0;
        int y = 0;
        gtk_widget_translate_coordinates(GTK_WIDGET(box), GTK_WIDGET(toplevel), int(at->x),
                                         int(at->y), &x, &y);
        GdkRectangle point{x, y, 1, 1};
        gtk_menu_popup_at_rect(GTK_MENU(popup), surface, &point, GDK_GRAVITY_NORTH_WEST,
                               GDK_GRAVITY_NORTH_WEST, trigger);
    } else {
        gtk_menu_popup_at_pointer(GTK_MENU(popup), trigger);
    }
    return true;
}

}  // namespace vitrail::gtk
