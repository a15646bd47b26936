// Menus over GTK in real windows: the menu bar above the web view, what activating its items
// does, how changes of the nodes reach the widgets, the application menu and context menus.

#include <gtest/gtest.h>

#include "shell/backends/gtk/host/accelerator_keys.hpp"
#include "shell/backends/gtk/host/gtk_menus.hpp"
#include "shell/modules/menu/accelerator.hpp"
#include "tests/shell/backends/gtk/host/window_shell_fake.hpp"

namespace vitrail::gtk {
namespace {

using host::MenuItemKind;
using host::MenuNode;
using Node = std::shared_ptr<MenuNode>;
using Activation = RecordedActivations::Activation;

// Each node is shared so that one node can stand in more than one menu; the ChangesOfNodes test
// puts `wrap` in both windows' bars. Every node is owned by "page".
Node node(MenuItemKind kind, std::string id, std::string text = "", std::vector<Node> items = {}) {
    return std::make_shared<MenuNode>(MenuNode{.kind = kind,
                                               .id = std::move(id),
                                               .owner = "page",
                                               .text = std::move(text),
                                               .items = std::move(items)});
}

// Casts with GTK_CONTAINER, so the widget passed must be a container.
std::vector<GtkWidget*> children(GtkWidget* container) {
    return children_of(GTK_CONTAINER(container));
}

// The menu bar above the web view, or null.
GtkWidget* bar_of(GtkBox* box) {
    // Only the first child is looked at: a shown bar sits before the web view label, and with no
    // bar the first child is that label, which gives null.
    auto inside = children(GTK_WIDGET(box));
    return !inside.empty() && GTK_IS_MENU_BAR(inside.front()) ? inside.front() : nullptr;
}

// A depth-first search that returns the first label found, or null when the widget holds none.
GtkLabel* label_in(GtkWidget* widget) {
    if (GTK_IS_LABEL(widget)) return GTK_LABEL(widget);
    if (!GTK_IS_CONTAINER(widget)) return nullptr;
    for (GtkWidget* child : children(widget))
        if (GtkLabel* label = label_in(child)) return label;
    return nullptr;
}

// Returns the label's raw text with its mnemonic underscores, so "&Save" reads "_Save". The item
// must hold a label, because the null from label_in goes straight to GTK.
std::string text_of(GtkWidget* item) { return gtk_label_get_label(label_in(item)); }

// Separators have no label, so they are written as "-" in the list.
std::vector<std::string> texts_of(GtkWidget* shell) {
    std::vector<std::string> texts;
    for (GtkWidget* item : children(shell))
        texts.push_back(GTK_IS_SEPARATOR_MENU_ITEM(item) ? "-" : text_of(item));
    return texts;
}

GtkWidget* submenu_of(GtkWidget* item) { return gtk_menu_item_get_submenu(GTK_MENU_ITEM(item)); }

using Strings = std::vector<std::string>;

class GtkMenusTest : public testing::Test {
protected:
    // Runs after the fields below are built. It opens two windows, gives `save` the shortcut
    // Ctrl+S, and makes `quit` and `copy` predefined items, whose work falls to the shell instead
    // of being reported.
    void SetUp() override {
        windows.open("main");
        windows.open("side");
        save->accelerator = host::Accelerator{.control = true, .key = "S"};
        quit->kind = MenuItemKind::predefined;
        quit->predefined = host::PredefinedItem::quit;
        copy->kind = MenuItemKind::predefined;
        copy->predefined = host::PredefinedItem::copy;
    }

    // The order of these fields matters: activations and windows are built before the widgets and
    // menus that hold them, and are destroyed after them.
    RecordedActivations activations;
    FakeWindowShell windows;
    MenuWidgets widgets{windows, activations};
    GtkMenus menus{windows, widgets};

    Node save = node(MenuItemKind::normal, "save", "&Save");
    Node wrap = node(MenuItemKind::check, "wrap", "Wrap");
    Node quit = node(MenuItemKind::normal, "quit", "Quit");
    Node copy = node(MenuItemKind::normal, "copy", "Copy");
    // The file menu's positions 0 to 4 (save, wrap, separator, quit, copy) are the indices the
    // tests below use.
    Node file = node(MenuItemKind::submenu, "file", "&File",
                     {save, wrap, node(MenuItemKind::separator, "line"), quit, copy});
    Node bar = node(MenuItemKind::menu, "bar", "", {file});
};

TEST_F(GtkMenusTest, AWindowMenuIsABarAboveTheWebView) {
    // The result is true for a known window even when it had no menu before, and it compares equal
    // to the menu it replaced.
    ASSERT_TRUE(menus.set_window_menu("main", bar));
    GtkWidget* shown = bar_of(windows.menu_box("main"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(children(GTK_WIDGET(windows.menu_box("main"))).size(), 2u);  // bar, web view
    // The "&File" mnemonic is shown in GTK's form, "_File".
    EXPECT_EQ(texts_of(shown), (Strings{"_File"}));
    GtkWidget* items = submenu_of(children(shown)[0]);
    EXPECT_EQ(texts_of(items), (Strings{"_Save", "Wrap", "-", "Quit", "Copy"}));
    // A menu set for one window leaves the other without a bar.
    EXPECT_EQ(bar_of(windows.menu_box("side")), nullptr);
}

TEST_F(GtkMenusTest, ActivatedItemsAreReportedOrDoTheShellsWork) {
    menus.set_window_menu("main", bar);
    auto items = children(submenu_of(children(bar_of(windows.menu_box("main")))[0]));
    gtk_menu_item_activate(GTK_MENU_ITEM(items[0]));
    gtk_menu_item_activate(GTK_MENU_ITEM(items[1]));
    // A normal item reports false. The check item reports its new state, true, since `wrap` starts
    // unchecked.
    EXPECT_EQ(activations.reported, (std::vector<Activation>{{"save", false}, {"wrap", true}}));
    EXPECT_TRUE(wrap->checked) << "kept by the module, not the widgets";

    // Items 3 and 4 are predefined. Quit calls the shell's quit and Copy runs the editing command
    // "Copy" in window "main", so neither adds a report.
    gtk_menu_item_activate(GTK_MENU_ITEM(items[3]));
    gtk_menu_item_activate(GTK_MENU_ITEM(items[4]));
    EXPECT_EQ(windows.quits, 1);
    EXPECT_EQ(windows.editing, (Strings{"main Copy"}));
    EXPECT_EQ(activations.reported.size(), 2u);
}

TEST_F(GtkMenusTest, AShortcutOfTheWindowActivatesItsItem) {
    menus.set_window_menu("main", bar);
    // gdk_accelerator turns Ctrl+S into a key value and modifier mask, which the window's
    // accelerator groups then match.
    auto shortcut = gdk_accelerator(*save->accelerator);
    EXPECT_TRUE(gtk_accel_groups_activate(G_OBJECT(windows.window("main")), shortcut.key,
                                          shortcut.modifiers));
    EXPECT_EQ(activations.reported, (std::vector<Activation>{{"save", false}}));

    // Dropping the accelerator and reporting the change must take the shortcut off the window, so
    // the second activation finds nothing.
    save->accelerator.reset();
    menus.item_changed(*save);
    EXPECT_FALSE(gtk_accel_groups_activate(G_OBJECT(windows.window("main")), shortcut.key,
                                           shortcut.modifiers));
}

TEST_F(GtkMenusTest, ChangesOfNodesReachEveryPlaceTheyStand) {
    menus.set_window_menu("main", bar);
    // In "side", `wrap` is a top-level item of the bar itself, not inside a submenu.
    menus.set_window_menu("side", node(MenuItemKind::menu, "other", "", {wrap}));
    wrap->text = "Wrap lines";
    wrap->enabled = false;
    wrap->checked = true;
    // One change report updates the widgets for `wrap` in both windows.
    menus.item_changed(*wrap);
    GtkWidget* in_main = children(submenu_of(children(bar_of(windows.menu_box("main")))[0]))[1];
    GtkWidget* in_side = children(bar_of(windows.menu_box("side")))[0];
    for (GtkWidget* item : {in_main, in_side}) {
        EXPECT_EQ(text_of(item), "Wrap lines");
        EXPECT_FALSE(gtk_widget_get_sensitive(item));
        EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item)));
    }
    // A state set by the page reaches the check widget without firing an activation.
    EXPECT_TRUE(activations.reported.empty()) << "a change by the page is no activation";

    // Toggled by the user in one place, the item shows the state the module kept in the other.
    gtk_menu_item_activate(GTK_MENU_ITEM(in_side));
    // `wrap` was checked, so the toggle reports false. The widget in "main" follows the module's
    // state without another item_changed call.
    EXPECT_FALSE(wrap->checked);
    EXPECT_FALSE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(in_main)));

    // `save` is removed and "new" appended. items_changed rebuilds the submenu from the node's
    // list, and the list still shows wrap's changed text.
    file->items.erase(file->items.begin());
    file->items.push_back(node(MenuItemKind::normal, "new", "New"));
    menus.items_changed(*file);
    EXPECT_EQ(texts_of(submenu_of(children(bar_of(windows.menu_box("main")))[0])),
              (Strings{"Wrap lines", "-", "Quit", "Copy", "New"}));
}

TEST_F(GtkMenusTest, AWindowMenuReplacesTheOneBeforeAndTheApplicationMenuFillsTheRest) {
    Node other = node(MenuItemKind::menu, "other", "", {node(MenuItemKind::normal, "a", "A")});
    // No menu before, so the result equals a null node.
    EXPECT_EQ(menus.set_window_menu("main", bar), Node{});
    EXPECT_EQ(menus.set_window_menu("main", other), bar);
    EXPECT_EQ(texts_of(bar_of(windows.menu_box("main"))), (Strings{"A"}));
    // The old bar is taken out rather than stacked: still a bar and the web view.
    EXPECT_EQ(children(GTK_WIDGET(windows.menu_box("main"))).size(), 2u);
    // An unknown window gives a false result.
    EXPECT_FALSE(menus.set_window_menu("gone", bar));

    // The application menu fills every open window without a menu of its own. "main" keeps "A".
    EXPECT_EQ(menus.set_app_menu(bar), Node{});
    EXPECT_EQ(texts_of(bar_of(windows.menu_box("side"))), (Strings{"_File"}));
    EXPECT_EQ(texts_of(bar_of(windows.menu_box("main"))), (Strings{"A"}));  // its own
    windows.open("late");
    // A window opened after the application menu is set gets it through window_created.
    menus.window_created("late");
    EXPECT_EQ(texts_of(bar_of(windows.menu_box("late"))), (Strings{"_File"}));

    // Without its own menu, the window shows the application menu.
    EXPECT_EQ(menus.set_window_menu("main", nullptr), other);
    EXPECT_EQ(texts_of(bar_of(windows.menu_box("main"))), (Strings{"_File"}));
    // Clearing the application menu leaves "main", which now has no menu of its own, without a
    // bar.
    EXPECT_EQ(menus.set_app_menu(nullptr), bar);
    EXPECT_EQ(bar_of(windows.menu_box("main")), nullptr);
}

TEST_F(GtkMenusTest, AClosedWindowTakesItsMenuAlong) {
    menus.set_window_menu("side", bar);
    // After the window closes the menus keep no reference, so dropping the fixture's own
    // references makes the node expire.
    std::weak_ptr<MenuNode> held = bar;
    windows.close("side");
    bar.reset();
    file.reset();
    EXPECT_TRUE(held.expired());
    // A closed window is unknown, so setting its menu fails.
    EXPECT_FALSE(menus.set_window_menu("side", nullptr));
}

TEST_F(GtkMenusTest, AContextMenuPopsUpOverTheWindowAndGoesWhenClosed) {
    // The point is where in the window the menu opens; nullopt, used below, opens it at the
    // pointer.
    ASSERT_TRUE(menus.popup(bar, "main", host::Point{10, 10}));
    // The popup is attached to the window widget, which is how the test finds it.
    GList* attached = gtk_menu_get_for_attach_widget(GTK_WIDGET(windows.window("main")));
    ASSERT_EQ(g_list_length(attached), 1u);
    GtkWidget* popup = GTK_WIDGET(attached->data);
    EXPECT_EQ(texts_of(popup), (Strings{"_File"}));
    EXPECT_TRUE(gtk_widget_get_mapped(popup));
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(popup));
    // Runs whatever the deactivation left pending in the main loop before checking that the popup
    // has gone.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    EXPECT_EQ(g_list_length(gtk_menu_get_for_attach_widget(GTK_WIDGET(windows.window("main")))),
              0u);
    // Popping up over an unknown window fails.
    EXPECT_FALSE(menus.popup(bar, "gone", std::nullopt));
    ASSERT_TRUE(menus.popup(bar, "main", std::nullopt));  // at the pointer
}

TEST(AcceleratorKeys, EveryKeyOfTheMenuModuleHasAGdkKeyValue) {
    // Every key name the menu module knows, plus letters, digits and F1 to F24. Each must map to a
    // key value other than 0, which the test counts as no mapping.
    std::vector<std::string> keys(modules::accelerator_key_names().begin(),
                                  modules::accelerator_key_names().end());
    for (char c = 'A'; c <= 'Z'; ++c) keys.push_back(std::string(1, c));
    for (char c = '0'; c <= '9'; ++c) keys.push_back(std::string(1, c));
    for (int f = 1; f <= 24; ++f) keys.push_back("F" + std::to_string(f));
    for (const std::string& key : keys)
        EXPECT_NE(gdk_accelerator(host::Accelerator{.key = key}).key, 0u) << key;
    auto shortcut = gdk_accelerator(*modules::parse_accelerator("Ctrl+Shift+Alt+Super+A"));
    // The capital A maps to the lowercase key value, and Alt maps to GDK_MOD1_MASK.
    EXPECT_EQ(shortcut.key, guint(GDK_KEY_a));
    EXPECT_EQ(shortcut.modifiers,
              GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK);
}

}  // namespace
}  // namespace vitrail::gtk
