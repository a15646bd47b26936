#include "shell/backends/win32/host/native_menus.hpp"

#include <algorithm>
#include <utility>

#include "runtime/win32/wide_text.hpp"
#include "shell/backends/win32/host/accelerator_keys.hpp"

namespace vitrail::win32 {
namespace {

using host::MenuItemKind;
using host::MenuNode;
using host::PredefinedItem;

// The editing commands, which the web view does itself on their usual keys.
bool editing(const MenuNode& node) {
    if (node.kind != MenuItemKind::predefined) return false;
    switch (node.predefined) {
        case PredefinedItem::copy:
        case PredefinedItem::cut:
        case PredefinedItem::paste:
        case PredefinedItem::select_all:
        case PredefinedItem::undo:
        case PredefinedItem::redo:
            return true;
        default:
            return false;
    }
}

// The label, with the shortcut after a tab, where Windows menus align it to the right. The
// mnemonic marks ("&File", "&&") are Windows' own.
std::wstring label_of(const MenuNode& node) {
    std::wstring text = lumi::rt::win32::utf8_to_utf16(node.text);
    if (node.accelerator) text += L"\t" + accelerator_text(*node.accelerator);
    return text;
}

void insert_separator(HMENU menu, UINT position) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    info.fType = MFT_SEPARATOR;
    InsertMenuItemW(menu, position, TRUE, &info);
}

}  // namespace

NativeMenus::~NativeMenus() {
    for (HMENU root : roots_) DestroyMenu(root);
}

HMENU NativeMenus::make(std::shared_ptr<MenuNode> menu, std::string_view window, bool bar) {
    HMENU handle = bar ? CreateMenu() : CreatePopupMenu();
    if (handle == nullptr) return nullptr;
    menus_.emplace(handle, Menu{std::move(menu), std::string(window)});
    roots_.push_back(handle);
    fill(handle);
    return handle;
}

void NativeMenus::release(HMENU menu) {
    const auto root = std::ranges::find(roots_, menu);
    if (root == roots_.end()) return;
    roots_.erase(root);
    DestroyMenu(menu);  // with its submenus
    forget(menu);
}

// Gives `handle` a native item for each of its node's items, and its submenus theirs.
void NativeMenus::fill(HMENU handle) {
    const std::shared_ptr<MenuNode> node = menus_.at(handle).node;
    const std::string window = menus_.at(handle).window;
    for (const std::shared_ptr<MenuNode>& child : node->items) {
        std::vector<UINT>& positions = menus_.at(handle).items;
        if (child->kind == MenuItemKind::separator) {
            insert_separator(handle, static_cast<UINT>(positions.size()));
            positions.push_back(0);
            continue;
        }
        const UINT command = next_command();
        if (command == 0) continue;  // every id is taken: the item cannot be shown
        Item item{child, handle};
        if (child->kind == MenuItemKind::submenu) {
            item.submenu = CreatePopupMenu();
            if (item.submenu != nullptr) menus_.emplace(item.submenu, Menu{child, window});
        }
        const HMENU submenu = item.submenu;
        items_.emplace(command, std::move(item));
        positions.push_back(command);
        show(command, true);
        if (submenu != nullptr) fill(submenu);
    }
}

// Takes every item out of `handle`, destroying its submenus.
void NativeMenus::clear(HMENU handle) {
    while (GetMenuItemCount(handle) > 0) DeleteMenu(handle, 0, MF_BYPOSITION);
    for (UINT command : std::exchange(menus_.at(handle).items, {})) {
        const auto item = items_.find(command);
        if (item == items_.end()) continue;
        if (item->second.submenu != nullptr) forget(item->second.submenu);
        items_.erase(item);
    }
}

// Drops the records of `handle`, its items and its submenus, whose handles the system destroyed.
void NativeMenus::forget(HMENU handle) {
    const auto menu = menus_.find(handle);
    if (menu == menus_.end()) return;
    for (UINT command : menu->second.items) {
        const auto item = items_.find(command);
        if (item == items_.end()) continue;
        if (item->second.submenu != nullptr) forget(item->second.submenu);
        items_.erase(item);
    }
    menus_.erase(handle);
}

// Shows the native item as its node says, inserted at its place or changed there.
void NativeMenus::show(UINT command, bool insert) {
    Item& item = items_.at(command);
    const MenuNode& node = *item.node;
    const std::vector<UINT>& positions = menus_.at(item.parent).items;
    const auto position =
        static_cast<UINT>(std::ranges::find(positions, command) - positions.begin());

    std::wstring text = label_of(node);
    OwnedBitmap picture = node.kind == MenuItemKind::icon && node.icon
                              ? square_bitmap(*node.icon, icon_side, Alpha::premultiplied)
                              : nullptr;
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING | MIIM_BITMAP | MIIM_SUBMENU;
    info.fType = MFT_STRING;
    info.fState = (node.enabled ? MFS_ENABLED : MFS_DISABLED) |
                  (node.kind == MenuItemKind::check && node.checked ? MFS_CHECKED : MFS_UNCHECKED);
    info.wID = command;
    info.hSubMenu = item.submenu;
    info.dwTypeData = text.data();
    info.hbmpItem = picture.get();
    if (insert)
        InsertMenuItemW(item.parent, position, TRUE, &info);
    else
        SetMenuItemInfoW(item.parent, position, TRUE, &info);
    item.picture = std::move(picture);  // the old one only now, as the menu no longer shows it
}

void NativeMenus::item_changed(const MenuNode& node) {
    for (auto& [command, item] : items_)
        if (item.node.get() == &node) show(command, false);
}

void NativeMenus::items_changed(const MenuNode& node) {
    std::vector<HMENU> shown;
    for (const auto& [handle, menu] : menus_)
        if (menu.node.get() == &node) shown.push_back(handle);
    // A node never holds itself, so none of these lies inside another of them.
    for (HMENU handle : shown) {
        clear(handle);
        fill(handle);
    }
}

std::vector<ACCEL> NativeMenus::accelerators(HMENU menu) const {
    std::vector<ACCEL> entries;
    const auto found = menus_.find(menu);
    if (found == menus_.end()) return entries;
    for (UINT command : found->second.items) {
        const auto item = items_.find(command);
        if (item == items_.end()) continue;
        const MenuNode& node = *item->second.node;
        std::vector<ACCEL> more;
        if (item->second.submenu != nullptr)
            more = accelerators(item->second.submenu);
        else if (node.accelerator && !editing(node))
            more = accelerator_entries(*node.accelerator, static_cast<WORD>(command));
        entries.insert(entries.end(), more.begin(), more.end());
    }
    return entries;
}

bool NativeMenus::activate(UINT command) {
    const auto found = items_.find(command);
    if (found == items_.end()) return false;
    // The report may change what is shown; these stay whatever happens to the native item.
    const std::shared_ptr<MenuNode> node = found->second.node;
    const std::string window = menus_.at(found->second.parent).window;
    if (!node->enabled) return true;
    switch (node->kind) {
        case MenuItemKind::predefined:
            perform(node->predefined, window);
            break;
        case MenuItemKind::check:
            // Win32 leaves the mark as it is: the node, as the module records it, decides.
            activations_.item_activated(*node, !node->checked);
            item_changed(*node);
            break;
        case MenuItemKind::normal:
        case MenuItemKind::icon:
            activations_.item_activated(*node, false);
            break;
        default:  // menus, submenus and separators do nothing of their own
            break;
    }
    return true;
}

void NativeMenus::perform(PredefinedItem item, const std::string& window) {
    if (item == PredefinedItem::quit) return windows_.quit();
    // The window's functions, which a tray menu's items have none of.
    HWND handle = window.empty() ? nullptr : windows_.window(window);
    if (handle == nullptr) return;
    switch (item) {
        case PredefinedItem::minimize:
            ShowWindow(handle, SW_MINIMIZE);
            break;
        case PredefinedItem::maximize:
            ShowWindow(handle, IsZoomed(handle) ? SW_RESTORE : SW_MAXIMIZE);
            break;
        case PredefinedItem::fullscreen:
            windows_.toggle_fullscreen(window);
            break;
        case PredefinedItem::hide:
            ShowWindow(handle, SW_HIDE);
            break;
        case PredefinedItem::close_window:
            // As the frame's close button does: the window's own closing runs, after this.
            PostMessageW(handle, WM_CLOSE, 0, 0);
            break;
        default:
            windows_.run_editing_command(window, item);
            break;
    }
}

UINT NativeMenus::next_command() {
    for (UINT tried = first_command; tried <= last_command; ++tried) {
        const UINT command = next_;
        next_ = next_ == last_command ? first_command : next_ + 1;
        if (!items_.contains(command)) return command;
    }
    return 0;
}

}  // namespace vitrail::win32
