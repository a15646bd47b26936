#pragma once
// Menus and menu items as pages describe them in JSON, and as answers describe them back.
//
// A description is an object with a "kind" ("menu", "normal", "check", "icon", "submenu",
// "separator" or "predefined") and the fields that kind takes: "id" (all), "text" and "enabled"
// (all items but separators), "accelerator" (normal, check, icon and predefined items),
// "checked" (check items), "icon" (icon items: an image's id), "items" (menus and submenus: a list
// of descriptions and ids of existing items) and "item" (predefined items: which one).

#include <expected>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/modules/host/menus.hpp"
#include "shell/modules/resources/resource_table.hpp"

namespace vitrail::modules::menu_items {

using host::MenuItemKind;
using host::MenuNode;

// Sets of kinds as bits, for what a field or command applies to.
constexpr unsigned kind_bit(MenuItemKind kind) noexcept {
    return 1u << static_cast<unsigned>(kind);
}
inline constexpr unsigned containers =
    kind_bit(MenuItemKind::menu) | kind_bit(MenuItemKind::submenu);
inline constexpr unsigned with_text =
    kind_bit(MenuItemKind::normal) | kind_bit(MenuItemKind::check) | kind_bit(MenuItemKind::icon) |
    kind_bit(MenuItemKind::submenu) | kind_bit(MenuItemKind::predefined);
inline constexpr unsigned with_accelerator = with_text & ~kind_bit(MenuItemKind::submenu);

std::string_view kind_name(MenuItemKind kind) noexcept;  // "normal"
std::string_view kind_text(MenuItemKind kind) noexcept;  // "a normal item"

// Menus are resources of their own kind; submenus are items.
ResourceKind resource_kind(const MenuNode& node) noexcept;

// Where a description is read: whose resources its ids name.
struct Source {
    const ResourceTable& table;
    std::string_view webview;
};

// A new menu or item from `description`. Nothing is registered: the answer is new and whole,
// or nothing was made.
std::expected<std::shared_ptr<MenuNode>, std::string> build(const nlohmann::json& description,
                                                            const Source& source);

// The entries of an "items" list: existing items by id, new ones by description.
std::expected<std::vector<std::shared_ptr<MenuNode>>, std::string> build_items(
    const nlohmann::json& list, const Source& source);

// Whether `container` may take `items`: none of them in it already or twice among them, and none
// holding the container, which would make a menu hold itself.
std::expected<void, std::string> may_hold(const MenuNode& container,
                                          std::span<const std::shared_ptr<MenuNode>> items);

// The default menu of a window: File, Edit, View and Window, of predefined items.
std::shared_ptr<MenuNode> default_menu(std::string_view webview);

// {"rid", "kind", "id"}: how answers name an item, registering it for `webview` if it is not yet.
nlohmann::json descriptor(ResourceTable& table, std::string_view webview,
                          const std::shared_ptr<MenuNode>& node);

}  // namespace vitrail::modules::menu_items
