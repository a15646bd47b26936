/*
 * Builds MenuNode trees from the JSON descriptions pages send. It also checks what a container may
 * hold, makes the default window menu and produces the descriptor answers use. build and
 * build_items enter a mutual recursion between build_at and build_items_at, which a depth limit
 * bounds. Each description's kind is read first, and fields that kind does not take are rejected
 * before any node exists. read_kind_fields then fills in text, flags, accelerator and icon, and
 * nested items pass may_hold before being attached. The static tables of kinds, fields and
 * predefined items drive both parsing and the wording of error messages.
 */
#include "shell/modules/menu/menu_items.hpp"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "shell/modules/arguments.hpp"
#include "shell/modules/menu/accelerator.hpp"
#include "shell/modules/message.hpp"

namespace vitrail::modules::menu_items {
namespace {

using host::PredefinedItem;

// name is the JSON "kind" value and text is the phrase used in messages. kind_name and kind_text
// dereference their lookups in this table, so it relies on listing every kind they are asked
// about.
struct Kind {
    MenuItemKind kind;
    std::string_view name;
    std::string_view text;
};

constexpr Kind kinds[] = {
    {MenuItemKind::menu, "menu", "a menu"},
    {MenuItemKind::normal, "normal", "a normal item"},
    {MenuItemKind::check, "check", "a check item"},
    {MenuItemKind::icon, "icon", "an icon item"},
    {MenuItemKind::submenu, "submenu", "a submenu"},
    {MenuItemKind::separator, "separator", "a separator"},
    {MenuItemKind::predefined, "predefined", "a predefined item"},
};

constexpr auto bit = kind_bit;

// Which kinds take each field of a description; a field given to another kind is a mistake the
// page hears of, not one it is left to find.
struct Field {
    std::string_view name;
    // A bit set built from kind_bit. For example, "checked" on a normal item fails because the
    // normal bit is not in kind_bit(check).
    unsigned kinds;
};

constexpr Field fields[] = {
    {"text", with_text},
    {"enabled", with_text},
    {"accelerator", with_accelerator},
    {"checked", bit(MenuItemKind::check)},
    {"icon", bit(MenuItemKind::icon)},
    {"items", containers},
    {"item", bit(MenuItemKind::predefined)},
};

struct Predefined {
    std::string_view name;
    PredefinedItem item;
    std::string_view text;
    std::string_view accelerator;
};

// name is the "item" value a page writes, and text and accelerator are the defaults. An empty
// accelerator means the item gets none.
constexpr Predefined predefined_items[] = {
    {"copy", PredefinedItem::copy, "Copy", "Ctrl+C"},
    {"cut", PredefinedItem::cut, "Cut", "Ctrl+X"},
    {"paste", PredefinedItem::paste, "Paste", "Ctrl+V"},
    {"selectAll", PredefinedItem::select_all, "Select All", "Ctrl+A"},
    {"undo", PredefinedItem::undo, "Undo", "Ctrl+Z"},
    {"redo", PredefinedItem::redo, "Redo", "Ctrl+Shift+Z"},
    {"minimize", PredefinedItem::minimize, "Minimize", ""},
    {"maximize", PredefinedItem::maximize, "Maximize", ""},
    {"fullscreen", PredefinedItem::fullscreen, "Toggle Full Screen", "F11"},
    {"hide", PredefinedItem::hide, "Hide", ""},
    {"closeWindow", PredefinedItem::close_window, "Close Window", "Ctrl+W"},
    {"quit", PredefinedItem::quit, "Quit", "Ctrl+Q"},
};

constexpr std::string_view not_an_item =
    "a menu item must be given as a description object or an id";

// Deeper nesting than any real menu; the bound keeps the recursion over a description short.
constexpr int max_depth = 32;

// The counter is shared by all builds and never resets, so ids run "menu-item-1", "menu-item-2",
// and so on across every menu made.
std::string generated_id() {
    static std::uint64_t made = 0;
    return message("menu-item-", ++made);
}

// Every node gets a generated id, even one whose description then supplies its own. The owner
// decides which web view hears the item's events and whether previous() may name it.
std::shared_ptr<MenuNode> new_node(MenuItemKind kind, std::string_view webview) {
    auto node = std::make_shared<MenuNode>();
    node->kind = kind;
    node->id = generated_id();
    node->owner = webview;
    return node;
}

// The predefined item's own text and accelerator, which the page's fields may then replace.
void apply_predefined(MenuNode& node, const Predefined& entry) {
    node.predefined = entry.item;
    node.text = entry.text;
    // An entry with no accelerator leaves the node's accelerator as it was.
    if (!entry.accelerator.empty()) node.accelerator = parse_accelerator(entry.accelerator).value();
}

std::shared_ptr<MenuNode> predefined_node(const Predefined& entry, std::string_view webview) {
    auto node = new_node(MenuItemKind::predefined, webview);
    apply_predefined(*node, entry);
    return node;
}

// Predefined defaults are applied before the page's "text" and "accelerator" are read, so the
// page's values override them. Unset "enabled" gives true and unset "checked" gives false. Fields
// the kind does not take were already rejected in build_at.
std::expected<void, std::string> read_kind_fields(ArgumentReader& in, MenuNode& node,
                                                  const Source& source) {
    if (node.kind == MenuItemKind::predefined) {
        const Predefined* entry = in.one_of("item", predefined_items, &Predefined::name);
        // one_of gives nothing usable on failure, so the error must be checked before *entry is
        // used.
        if (in.error()) return in.failure();
        apply_predefined(node, *entry);
    }
    if (auto text = in.optional_text("text")) node.text = std::move(*text);
    node.enabled = in.optional_flag("enabled").value_or(true);
    node.checked = in.optional_flag("checked").value_or(false);
    // If an earlier field already failed, the accelerator is not parsed, so the reader's first
    // error is the one reported.
    if (auto accelerator = in.optional_text("accelerator"); accelerator && !in.error()) {
        auto parsed = parse_accelerator(*accelerator);
        if (!parsed) return std::unexpected(std::move(parsed.error()));
        node.accelerator = std::move(*parsed);
    }
    node.icon = optional_resource<host::Image>(in, "icon", source.table, source.webview,
                                               ResourceKind::image);
    if (in.error()) return in.failure();
    return {};
}

// Declared ahead because build_at and build_items_at call each other.
std::expected<std::vector<std::shared_ptr<MenuNode>>, std::string> build_items_at(
    const nlohmann::json& list, const Source& source, int depth);

std::expected<std::shared_ptr<MenuNode>, std::string> build_at(const nlohmann::json& description,
                                                               const Source& source, int depth) {
    // Strings, null and other non-objects fail here. A number only counts as an item inside an
    // items list.
    if (!description.is_object()) return std::unexpected(std::string(not_an_item));
    ArgumentReader in(description);
    const Kind* kind = in.one_of("kind", kinds, &Kind::name);
    if (in.error()) return in.failure();
    // This runs before any node is made. For example, {"kind":"separator","text":"x"} fails with
    // "'text' does not apply to a separator".
    for (const Field& field : fields)
        if ((field.kinds & bit(kind->kind)) == 0 && in.optional_value(field.name) != nullptr)
            return std::unexpected(message("'", field.name, "' does not apply to ", kind->text));

    auto node = new_node(kind->kind, source.webview);
    if (auto made = read_kind_fields(in, *node, source); !made)
        return std::unexpected(std::move(made.error()));
    // An empty id keeps the generated one.
    if (auto id = in.optional_text("id"); id && !id->empty()) node->id = std::move(*id);
    if (in.error()) return in.failure();
    // The new node holds nothing yet, so may_hold here catches the same item listed twice within
    // the list.
    if (const nlohmann::json* items = in.optional_value("items")) {
        auto built = build_items_at(*items, source, depth + 1);
        if (!built) return std::unexpected(std::move(built.error()));
        if (auto held = may_hold(*node, *built); !held) return std::unexpected(held.error());
        node->items = std::move(*built);
    }
    return node;
}

std::expected<std::vector<std::shared_ptr<MenuNode>>, std::string> build_items_at(
    const nlohmann::json& list, const Source& source, int depth) {
    if (!list.is_array())
        return std::unexpected("the argument 'items' must be a list of menu items");
    // build starts at depth 0 and its items list at 1, so the 33rd level of nested lists is
    // refused.
    if (depth > max_depth)
        return std::unexpected(message("menus nest at most ", max_depth, " levels deep"));
    std::vector<std::shared_ptr<MenuNode>> items;
    for (const nlohmann::json& entry : list) {
        // A number is the resource id of an existing item. Anything resource_id_of does not accept
        // is reported as not an item.
        if (entry.is_number()) {
            std::optional<ResourceId> rid = resource_id_of(entry);
            if (!rid) return std::unexpected(std::string(not_an_item));
            // The lookup is limited to the caller's own resources of kind menu_item. A top-level
            // menu is registered as ResourceKind::menu, so it cannot be nested by id.
            auto item = source.table.get<MenuNode>(source.webview, *rid, ResourceKind::menu_item);
            if (!item) return std::unexpected(std::move(item.error()));
            items.push_back(std::move(*item));
        } else {
            auto item = build_at(entry, source, depth);
            if (!item) return std::unexpected(std::move(item.error()));
            items.push_back(std::move(*item));
        }
    }
    return items;
}

}  // namespace

std::string_view kind_name(MenuItemKind kind) noexcept {
    // Relies on kinds listing `kind`, since the result of find is dereferenced without a check.
    return std::ranges::find(kinds, kind, &Kind::kind)->name;
}

std::string_view kind_text(MenuItemKind kind) noexcept {
    return std::ranges::find(kinds, kind, &Kind::kind)->text;
}

ResourceKind resource_kind(const MenuNode& node) noexcept {
    // Menus get a resource kind of their own, so commands that need a menu can refuse a submenu's
    // id.
    return node.kind == MenuItemKind::menu ? ResourceKind::menu : ResourceKind::menu_item;
}

std::expected<std::shared_ptr<MenuNode>, std::string> build(const nlohmann::json& description,
                                                            const Source& source) {
    return build_at(description, source, 0);
}

std::expected<std::vector<std::shared_ptr<MenuNode>>, std::string> build_items(
    const nlohmann::json& list, const Source& source) {
    // Starts at 1 because the list belongs to a container that already exists.
    return build_items_at(list, source, 1);
}

// For container A, the items [B, B] fail on the second B, because B was found earlier in the list.
// Adding submenu S to its own child C fails too: the walk from S pushes C, and C is the container.
std::expected<void, std::string> may_hold(const MenuNode& container,
                                          std::span<const std::shared_ptr<MenuNode>> items) {
    for (auto item = items.begin(); item != items.end(); ++item) {
        if (std::ranges::find(container.items, *item) != container.items.end() ||
            std::find(items.begin(), item, *item) != item)
            return std::unexpected(
                message("the menu item '", (*item)->id, "' would stand twice in one menu"));
        // Whether the item holds the container, at any depth: a menu may not hold itself. Items
        // shared by several submenus are looked at once.
        std::vector<const MenuNode*> open{item->get()};
        std::unordered_set<const MenuNode*> seen;
        while (!open.empty()) {
            const MenuNode* node = open.back();
            open.pop_back();
            // Compared before `seen` is updated, so putting a container into itself is caught on
            // the very first node.
            if (node == &container)
                return std::unexpected(
                    message("the submenu '", (*item)->id, "' would hold itself"));
            // `seen` keeps a node that stands in several submenus from being walked more than
            // once.
            if (!seen.insert(node).second) continue;
            for (const auto& child : node->items) open.push_back(child.get());
        }
    }
    return {};
}

// Each call builds fresh, unregistered nodes. "closeWindow" appears in both File and Window as two
// separate nodes with different ids. Every non-empty name must be in predefined_items, because the
// find result is dereferenced.
std::shared_ptr<MenuNode> default_menu(std::string_view webview) {
    // An empty name is a separator.
    auto submenu = [&](std::string_view text, std::initializer_list<std::string_view> names) {
        auto node = new_node(MenuItemKind::submenu, webview);
        node->text = text;
        for (std::string_view name : names)
            node->items.push_back(
                name.empty()
                    ? new_node(MenuItemKind::separator, webview)
                    : predefined_node(*std::ranges::find(predefined_items, name, &Predefined::name),
                                      webview));
        return node;
    };
    auto menu = new_node(MenuItemKind::menu, webview);
    menu->items = {
        submenu("File", {"closeWindow", "quit"}),
        submenu("Edit", {"undo", "redo", "", "cut", "copy", "paste", "", "selectAll"}),
        submenu("View", {"fullscreen"}),
        submenu("Window", {"minimize", "maximize", "", "closeWindow"}),
    };
    return menu;
}

nlohmann::json descriptor(ResourceTable& table, std::string_view webview,
                          const std::shared_ptr<MenuNode>& node) {
    // The answer object has the keys rid, kind and id. The rid comes from registering the node for
    // `webview` in `table`.
    return {{"rid", table.add(webview, resource_kind(*node), node)},
            {"kind", kind_name(node->kind)},
            {"id", node->id}};
}

}  // namespace vitrail::modules::menu_items
