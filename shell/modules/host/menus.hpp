#pragma once
// Native menus: window menu bars, the application menu and context menus. The menu module keeps
// every menu and item as a MenuNode and tells the host what changed; the host builds its native
// menus from the nodes and keeps them in step. A menu or item may stand in several places at once
// (a window's menu bar, a context menu, a tray icon's menu), each with native objects of its own.
//
// The nodes are the menu module's: the host keeps shares of the ones it shows and reads them, and
// never changes one. When the user activates an item, the host reports it to MenuActivations
// (the Reports of facets.hpp) and then shows the item as its node says, everywhere it stands.
// Threading and ownership otherwise as facets.hpp says.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/modules/host/images.hpp"

namespace vitrail::host {

enum class MenuItemKind {
    menu,        // a menu of its own: a menu bar, a context menu or a tray icon's menu
    normal,      // text that does something when activated
    check,       // text with a check mark that activation turns on and off
    icon,        // text with a picture
    submenu,     // text that opens the items it holds
    separator,   // a line between groups of items
    predefined,  // an item whose action is the shell's (copy, paste, quit, ...)
};

// The host's own work, done when the user activates the item and never reported: the editing
// commands in the web view of the window whose menu holds the item, the window's own functions
// on that window (none in a tray icon's menu, which belongs to no window), quit on the
// application.
enum class PredefinedItem {
    copy,
    cut,
    paste,
    select_all,
    undo,
    redo,
    minimize,
    maximize,
    fullscreen,
    hide,
    close_window,
    quit,
};

// A keyboard shortcut; `key` is one of the canonical key names of the menu module's table
// ("A", "7", "F5", "Enter", "Plus", ...).
struct Accelerator {
    bool control = false;
    bool shift = false;
    bool alt = false;
    bool super = false;
    std::string key{};
    friend bool operator==(const Accelerator&, const Accelerator&) = default;
};

struct MenuNode {
    MenuItemKind kind = MenuItemKind::normal;
    std::string id{};     // the page's name for it, sent with its activation
    std::string owner{};  // the label of the web view that made it; the module tells it
    // The label: "&" marks the next character as the mnemonic ("&File"), "&&" stands for "&".
    std::string text{};
    bool enabled = true;
    bool checked = false;                      // check items
    std::optional<Accelerator> accelerator{};  // normal, check, icon and predefined items
    std::shared_ptr<const Image> icon{};       // icon items, drawn at 16 pixels; null for none
    PredefinedItem predefined = PredefinedItem::copy;  // predefined items
    std::vector<std::shared_ptr<MenuNode>> items{};    // menus and submenus
};

// A point in logical pixels from the top left corner of a window's inner area.
struct Point {
    double x = 0;
    double y = 0;
};

// Where the menus facet (and the tray's menus) report what the user did. The menu module
// implements it; the bridge hands it to the backend in Reports (facets.hpp).
class MenuActivations {
public:
    virtual ~MenuActivations() = default;
    // The user activated `item`, of kind normal, check or icon, in any menu the host shows. For a
    // check item, `checked` is the state the user gave it (the native item has toggled); for the
    // others it is false. The module records the state and tells the page; the host then shows
    // the item as its node says, in every place it stands. A submenu that opens and a predefined
    // item, whose work the host does itself, are not reported.
    virtual void item_activated(MenuNode& item, bool checked) = 0;
};

class Menus {
public:
    virtual ~Menus() = default;
    // Shows `menu` as the menu bar of the window labelled `window`, with its accelerators working
    // in that window; null takes the window's own menu away. Answers the window's own menu before
    // (null for none), or nothing when no window has that label.
    virtual std::optional<std::shared_ptr<MenuNode>> set_window_menu(
        std::string_view window, std::shared_ptr<MenuNode> menu) = 0;
    // Makes `menu` the application menu, shown in every window that has no menu of its own, now
    // and later; null takes it away. Answers the application menu before (null for none).
    virtual std::shared_ptr<MenuNode> set_app_menu(std::shared_ptr<MenuNode> menu) = 0;
    // Opens `menu` as a context menu of the window labelled `window`, at `at` or, without it, at
    // the pointer, and returns at once: the menu stays open after the call, and its activations
    // are reported later. False when no window has that label.
    virtual bool popup(std::shared_ptr<MenuNode> menu, std::string_view window,
                       std::optional<Point> at) = 0;
    // After a change of `node`'s own state: text, enabled, checked, accelerator or icon. A check
    // item that the module sets this way is no activation: nothing is reported.
    virtual void item_changed(const MenuNode& node) = 0;
    // After items were added to `node`, removed from it or moved within it.
    virtual void items_changed(const MenuNode& node) = 0;
};

}  // namespace vitrail::host
