/*
 * Builds GTK menu widgets from menu nodes and keeps a Binding for each widget, filed under its
 * node. Item widgets go in items_, and menu bars and menus go in shells_. fill binds a shell and
 * appends one item per child, recursing into submenus. show copies a node's state into one item.
 * item_changed reshows, and items_changed rebuilds, every widget bound to a node. A binding lives
 * until its widget's destroy signal, or until this object goes.
 */
#include "shell/backends/gtk/host/menu_widgets.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "shell/backends/gtk/host/accelerator_keys.hpp"
#include "shell/backends/gtk/host/pixbuf.hpp"

namespace vitrail::gtk {

using host::MenuItemKind;
using host::MenuNode;

// Allocated by bind and deleted in on_destroy or the destructor. The shared_ptr keeps the node
// alive as long as the widget.
struct MenuWidgets::Binding {
    MenuWidgets* owner;
    std::shared_ptr<MenuNode> node;
    Place place;
    GtkWidget* widget;
    bool shell;                   // a menu bar or menu, rather than an item
    GtkLabel* label = nullptr;    // items with a text
    GtkImage* image = nullptr;    // icon items
    gulong activate_handler = 0;  // items
    // Remembered so that show can remove exactly the shortcut it added before adding a changed
    // one.
    GdkAccelerator installed{};   // the shortcut in place.shortcuts; key 0 for none
};

namespace {

// Pages mark a mnemonic with "&" ("&File", "&&" for "&"); GTK with "_".
std::string mnemonic_text(std::string_view text) {
    // For example, "&File" gives "_File", "Save && Quit" gives "Save & Quit", and "a_b" gives
    // "a__b", so GTK shows the underscore as text.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '_') {
            out += "__";
        } else if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') {
            out += '&';
            ++i;
        } else {
            out += text[i] == '&' ? '_' : text[i];
        }
    }
    return out;
}

// Menu icons are drawn at the size of the menu's text whatever size the page gave.
constexpr int icon_size = 16;

ObjectRef<GdkPixbuf> menu_icon(const host::Image& image) {
    ObjectRef<GdkPixbuf> full = pixbuf_from_image(image);
    // Images that fit are used unscaled. Larger ones keep their shape with the longer side at 16:
    // 64×32 gives 16×8, and a side that would be 0 is held at 1.
    if (image.width <= icon_size && image.height <= icon_size) return full;
    double scale = double(icon_size) / std::max(image.width, image.height);
    return adopt(gdk_pixbuf_scale_simple(full.get(), std::max(1, int(image.width * scale)),
                                         std::max(1, int(image.height * scale)),
                                         GDK_INTERP_BILINEAR));
}

// Copies the bindings out, so callers may change the map while working through them.
template <class Map>
std::vector<MenuWidgets::Binding*> bindings_of(const Map& map, const MenuNode& node) {
    std::vector<MenuWidgets::Binding*> found;
    auto [first, last] = map.equal_range(&node);
    for (auto it = first; it != last; ++it) found.push_back(it->second);
    return found;
}

}  // namespace

std::vector<GtkWidget*> children_of(GtkContainer* container) {
    std::vector<GtkWidget*> children;
    g_autoptr(GList) list = gtk_container_get_children(container);
    for (GList* child = list; child != nullptr; child = child->next)
        children.push_back(GTK_WIDGET(child->data));
    return children;
}

// Disconnecting every handler whose data is a binding keeps widgets that outlive this from calling
// into freed memory.
MenuWidgets::~MenuWidgets() {
    for (auto* map : {&items_, &shells_})
        for (auto& [node, binding] : *map) {
            g_signal_handlers_disconnect_by_data(binding->widget, binding);
            delete binding;
        }
}

MenuWidgets::Binding* MenuWidgets::bind(GtkWidget* widget, const std::shared_ptr<MenuNode>& node,
                                        const Place& place, bool shell) {
    // A multimap, because one node may have widgets in several places at once.
    auto* binding = new Binding{this, node, place, widget, shell};
    (shell ? shells_ : items_).emplace(node.get(), binding);
    g_signal_connect(widget, "destroy", G_CALLBACK(on_destroy), binding);
    return binding;
}

void MenuWidgets::on_destroy(GtkWidget*, gpointer data) {
    auto* binding = static_cast<Binding*>(data);
    auto& map = binding->shell ? binding->owner->shells_ : binding->owner->items_;
    // Only this binding's entry is erased; other widgets of the same node keep theirs.
    auto [first, last] = map.equal_range(binding->node.get());
    for (auto it = first; it != last; ++it)
        if (it->second == binding) {
            map.erase(it);
            break;
        }
    delete binding;
}

void MenuWidgets::fill(GtkMenuShell* shell, const std::shared_ptr<MenuNode>& menu,
                       const Place& place) {
    // The shell is bound so that items_changed on `menu` can find and refill it.
    bind(GTK_WIDGET(shell), menu, place, true);
    fill_items(shell, *menu, place);
}

void MenuWidgets::fill_items(GtkMenuShell* shell, const MenuNode& menu, const Place& place) {
    for (const std::shared_ptr<MenuNode>& item : menu.items) {
        GtkWidget* widget = make_item(item, place);
        gtk_menu_shell_append(shell, widget);
        gtk_widget_show_all(widget);
    }
}

GtkWidget* MenuWidgets::make_item(const std::shared_ptr<MenuNode>& node, const Place& place) {
    // Separators get no binding, so they are never updated or activated.
    if (node->kind == MenuItemKind::separator) return gtk_separator_menu_item_new();
    GtkWidget* item =
        node->kind == MenuItemKind::check ? gtk_check_menu_item_new() : gtk_menu_item_new();
    Binding* binding = bind(item, node, place, false);
    GtkWidget* label = gtk_accel_label_new("");
    gtk_label_set_use_underline(GTK_LABEL(label), TRUE);
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_accel_label_set_accel_widget(GTK_ACCEL_LABEL(label), item);
    binding->label = GTK_LABEL(label);
    // The image is sized before it has a picture, so it takes its space even when no icon is set.
    if (node->kind == MenuItemKind::icon) {
        GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
        GtkWidget* image = gtk_image_new();
        gtk_widget_set_size_request(image, icon_size, icon_size);
        gtk_box_pack_start(GTK_BOX(box), image, FALSE, FALSE, 0);
        gtk_box_pack_start(GTK_BOX(box), label, TRUE, TRUE, 0);
        gtk_container_add(GTK_CONTAINER(item), box);
        binding->image = GTK_IMAGE(image);
    } else {
        gtk_container_add(GTK_CONTAINER(item), label);
    }
    // The submenu is bound under the same node as its item. A change to the node's items rebuilds
    // the submenu, and a change to the node reshows the item.
    if (node->kind == MenuItemKind::submenu) {
        GtkWidget* submenu = gtk_menu_new();
        fill(GTK_MENU_SHELL(submenu), node, place);
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), submenu);
    }
    // Connected before show, which needs this handler id to block it for check items.
    binding->activate_handler =
        g_signal_connect(item, "activate", G_CALLBACK(on_activate), binding);
    show(*binding);
    return item;
}

// Brings one item's widget to its node's state.
void MenuWidgets::show(Binding& binding) {
    const MenuNode& node = *binding.node;
    gtk_label_set_text_with_mnemonic(binding.label, mnemonic_text(node.text).c_str());
    gtk_widget_set_sensitive(binding.widget, node.enabled);
    if (node.kind == MenuItemKind::check) {
        // Setting the state activates the item; that is no activation by the user.
        g_signal_handler_block(binding.widget, binding.activate_handler);
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(binding.widget), node.checked);
        g_signal_handler_unblock(binding.widget, binding.activate_handler);
    }
    GdkAccelerator shortcut =
        node.accelerator ? gdk_accelerator(*node.accelerator) : GdkAccelerator{};
    // Only places with a shortcut group install shortcuts. The old one is removed first, so a
    // changed shortcut does not leave the old key active.
    if (binding.place.shortcuts != nullptr) {
        if (binding.installed.key != 0)
            gtk_widget_remove_accelerator(binding.widget, binding.place.shortcuts,
                                          binding.installed.key, binding.installed.modifiers);
        if (shortcut.key != 0)
            gtk_widget_add_accelerator(binding.widget, "activate", binding.place.shortcuts,
                                       shortcut.key, shortcut.modifiers, GTK_ACCEL_VISIBLE);
        binding.installed = shortcut;
    }
    // The label shows the shortcut in every place, installed or not.
    gtk_accel_label_set_accel(GTK_ACCEL_LABEL(binding.label), shortcut.key, shortcut.modifiers);
    if (binding.image != nullptr) {
        if (node.icon)
            gtk_image_set_from_pixbuf(binding.image, menu_icon(*node.icon).get());
        else
            gtk_image_clear(binding.image);
    }
}

void MenuWidgets::item_changed(const MenuNode& node) {
    for (Binding* binding : bindings_of(items_, node)) show(*binding);
}

void MenuWidgets::items_changed(const MenuNode& node) {
    // Gathered first: destroying and making widgets changes the maps.
    for (Binding* binding : bindings_of(shells_, node)) {
        GtkMenuShell* shell = GTK_MENU_SHELL(binding->widget);
        // Destroying a child fires on_destroy, which drops that child's binding; the shell's own
        // binding stays for the refill.
        for (GtkWidget* child : children_of(GTK_CONTAINER(shell))) gtk_widget_destroy(child);
        fill_items(shell, node, binding->place);
    }
}

void MenuWidgets::on_activate(GtkMenuItem*, gpointer data) {
    auto* binding = static_cast<Binding*>(data);
    binding->owner->activated(*binding);
}

void MenuWidgets::activated(Binding& binding) {
    // The binding may go while the page hears of the activation; the node stays.
    const std::shared_ptr<MenuNode> node = binding.node;
    switch (node->kind) {
        case MenuItemKind::submenu:
            return;  // opening it
        case MenuItemKind::predefined:
            perform(node->predefined, binding.place.window);
            return;
        default:
            break;
    }
    // The check state is read from the widget, which already holds the user's choice.
    const bool checked =
        node->kind == MenuItemKind::check &&
        gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(binding.widget)) != FALSE;
    activations_.item_activated(*node, checked);
    // For example, a tick is reported as checked true; if the module leaves node.checked false,
    // show unticks every widget of the item again.
    item_changed(*node);  // every widget of the item, as the module left its node
}

void MenuWidgets::perform(host::PredefinedItem item, const std::string& window_label) {
    using host::PredefinedItem;
    auto edit = [&](std::string_view command) {
        windows_.run_editing_command(window_label, command);
    };
    // Quit needs no window. Every other item does nothing unless the label names a window, so it
    // does nothing in a tray menu.
    if (item == PredefinedItem::quit) return windows_.quit();
    GtkWindow* window = window_label.empty() ? nullptr : windows_.window(window_label);
    if (window == nullptr) return;
    // Null until the window is realized, in which case the fullscreen case just goes fullscreen.
    GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
    switch (item) {
        case PredefinedItem::copy:
            return edit("Copy");
        case PredefinedItem::cut:
            return edit("Cut");
        case PredefinedItem::paste:
            return edit("Paste");
        case PredefinedItem::select_all:
            return edit("SelectAll");
        case PredefinedItem::undo:
            return edit("Undo");
        case PredefinedItem::redo:
            return edit("Redo");
        case PredefinedItem::minimize:
            return gtk_window_iconify(window);
        case PredefinedItem::maximize:
            return gtk_window_is_maximized(window) ? gtk_window_unmaximize(window)
                                                   : gtk_window_maximize(window);
        case PredefinedItem::fullscreen:
            if (surface != nullptr &&
                (gdk_window_get_state(surface) & GDK_WINDOW_STATE_FULLSCREEN) != 0)
                return gtk_window_unfullscreen(window);
            return gtk_window_fullscreen(window);
        case PredefinedItem::hide:
            return gtk_widget_hide(GTK_WIDGET(window));
        case PredefinedItem::close_window:
            return gtk_window_close(window);
        case PredefinedItem::quit:
            return;
    }
}

}  // namespace vitrail::gtk
