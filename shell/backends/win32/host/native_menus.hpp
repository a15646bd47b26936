#pragma once
// Win32 menus for the menu module's nodes, kept in step with them. A node may stand in several
// native menus at once (window menu bars, context menus, tray menus), each with native items of
// its own; every native item is registered under a command id of its own, so that the command
// the system reports (WM_COMMAND, an accelerator, a context menu's choice) names the item and the
// place it stands.
//
// Activating an item reports it (host::MenuActivations) and then shows its node as it is after
// the report, everywhere it stands; a predefined item does its work instead, in the window its
// native menu belongs to (none for a tray menu).

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "shell/backends/win32/host/image_pictures.hpp"
#include "shell/backends/win32/host/menu_windows.hpp"
#include "shell/modules/host/menus.hpp"

namespace vitrail::win32 {

class NativeMenus {
public:
    // The side of an icon item's picture, in pixels.
    static constexpr int icon_side = 16;

    // `windows` and `activations` must outlive this.
    NativeMenus(MenuWindows& windows, host::MenuActivations& activations)
        : windows_(windows), activations_(activations) {}
    NativeMenus(const NativeMenus&) = delete;
    NativeMenus& operator=(const NativeMenus&) = delete;
    // Destroys the menus that were not released.
    ~NativeMenus();

    // A native menu of `menu`'s items: a menu bar or a pop-up menu, whose predefined items act on
    // the window labelled `window` ("" for none). Null when the system refuses it. It stays this
    // object's until release().
    HMENU make(std::shared_ptr<host::MenuNode> menu, std::string_view window, bool bar);
    void release(HMENU menu);

    void item_changed(const host::MenuNode& node);
    void items_changed(const host::MenuNode& node);

    // The accelerator-table entries of the items of `menu` and of its submenus. The editing items
    // (copy, paste, ...) are left to the web view, which does them itself while the page has the
    // focus.
    std::vector<ACCEL> accelerators(HMENU menu) const;

    // The user chose the native item with that command id; false when no item has it.
    bool activate(UINT command);

private:
    struct Item {
        std::shared_ptr<host::MenuNode> node;
        HMENU parent = nullptr;
        HMENU submenu = nullptr;  // submenu items
        OwnedBitmap picture{};    // icon items
    };
    struct Menu {
        std::shared_ptr<host::MenuNode> node;
        std::string window;
        std::vector<UINT> items{};  // the command id at each position, 0 for a separator
    };

    void fill(HMENU handle);
    void clear(HMENU handle);
    void forget(HMENU handle);
    void show(UINT command, bool insert);
    void perform(host::PredefinedItem item, const std::string& window);
    UINT next_command();

    MenuWindows& windows_;
    host::MenuActivations& activations_;
    std::unordered_map<UINT, Item> items_;
    std::unordered_map<HMENU, Menu> menus_;
    std::vector<HMENU> roots_;
    UINT next_ = first_command;

    // Command ids are 16 bits wide in WM_COMMAND and in accelerator tables; 0 is a context menu
    // closed without a choice.
    static constexpr UINT first_command = 0x100;
    static constexpr UINT last_command = 0xEFFF;
};

}  // namespace vitrail::win32
