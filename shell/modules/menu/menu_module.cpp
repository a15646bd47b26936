/*
 * Implements the menu module's commands, each turning a Call into an Answer, dispatched by name
 * from the commands table through a TableModule. Commands resolve menus and items in the caller's
 * resources through target and change MenuNode trees in place. They then tell the host's menus
 * facet, when there is one, what changed. Argument problems collect in an ArgumentReader, and
 * commands check it before changing any node. Answers name nodes through descriptor, which
 * registers them for the caller's web view.
 */
#include "shell/modules/menu/menu_module.hpp"

#include <algorithm>
#include <limits>
#include <type_traits>
#include <unordered_set>

#include "context/catalogue/modules/menu.hpp"
#include "shell/modules/arguments.hpp"
#include "shell/modules/host/facets.hpp"
#include "shell/modules/host_lookup.hpp"
#include "shell/modules/menu/accelerator.hpp"
#include "shell/modules/menu/menu_items.hpp"
#include "shell/modules/message.hpp"
#include "shell/modules/table_module.hpp"

namespace vitrail::modules {
namespace {

using host::MenuItemKind;
using host::MenuNode;
using namespace menu_items;

using Node = std::shared_ptr<MenuNode>;

// Far past the end of any real menu: the largest position that insert and remove_at take.
constexpr std::uint64_t largest_position = std::numeric_limits<std::uint32_t>::max();

// The menu or item that the argument `name` names, if it is of one of `kinds`; otherwise null,
// with the problem recorded in `in`. `works_on` says what the command works on.
Node target(const Call& call, ArgumentReader& in, std::string_view name, unsigned kinds,
            std::string_view works_on) {
    // On failure `in` keeps the error and null comes back. Callers can then read their remaining
    // arguments and check for errors once.
    ResourceId rid = in.id(name);
    if (in.error()) return nullptr;
    // Only the caller's own web view's resources are searched.
    auto found = call.resources.find(call.caller.webview_label, rid);
    if (!found) {
        in.fail(std::move(found.error()));
        return nullptr;
    }
    // An id of some other resource, such as an image, is refused here.
    if (found->kind != ResourceKind::menu && found->kind != ResourceKind::menu_item) {
        in.fail(ResourceTable::wrong_kind(rid, found->kind, "a menu or menu item"));
        return nullptr;
    }
    Node node = std::static_pointer_cast<MenuNode>(std::move(found->object));
    // For example, "append" with a normal item's rid fails with "append works on menus and
    // submenus, and resource 7 is a normal item".
    if ((kinds & kind_bit(node->kind)) == 0) {
        in.fail(message(call.command, " works on ", works_on, ", and resource ", rid, " is ",
                        kind_text(node->kind)));
        return nullptr;
    }
    return node;
}

Node container(const Call& call, ArgumentReader& in) {
    return target(call, in, "rid", containers, "menus and submenus");
}

Node menu(const Call& call, ArgumentReader& in) {
    return target(call, in, "rid", kind_bit(MenuItemKind::menu), "menus");
}

nlohmann::json describe(const Call& call, const Node& node) {
    return descriptor(call.resources, call.caller.webview_label, node);
}

// The menu that a setting held before, as the answer names it: only the caller's own menus are
// named, since naming another web view's would hand it over.
nlohmann::json previous(const Call& call, const Node& node) {
    // Null both when nothing was set before and when the previous menu belongs to another web
    // view.
    if (node == nullptr || node->owner != call.caller.webview_label) return nullptr;
    return describe(call, node);
}

// Without a menus facet the change lives only in the tree.
void changed(host::Facets& host, const MenuNode& node) {
    if (host.menus != nullptr) host.menus->item_changed(node);
}

void items_changed(host::Facets& host, const MenuNode& node) {
    if (host.menus != nullptr) host.menus->items_changed(node);
}

// build registers nothing, so a failed description leaves no resource behind. Only describe
// registers the finished node.
Answer new_menu(host::Facets&, const Call& call) {
    auto node = build(call.args, Source{call.resources, call.caller.webview_label});
    if (!node) return std::unexpected(std::move(node.error()));
    return describe(call, *node);
}

Answer create_default(host::Facets&, const Call& call) {
    // Each call makes a new default menu with new ids.
    return describe(call, default_menu(call.caller.webview_label));
}

// Puts the items of the argument "items" into the container at `position`, which the command
// reads; a position past the end is an error.
Answer add_items(host::Facets& host, const Call& call, ArgumentReader& in, const Node& into,
                 std::size_t position) {
    // "items" is read before the position is checked, so a missing list is reported first.
    const nlohmann::json* list = in.value("items");
    if (in.error()) return in.failure();
    // A position equal to the size appends. For a menu of 3 items, positions 0 to 3 are accepted
    // and 4 is refused.
    if (position > into->items.size())
        return std::unexpected(message("position ", position, " is past the end of a menu of ",
                                       into->items.size(), " items"));
    auto items = build_items(*list, Source{call.resources, call.caller.webview_label});
    if (!items) return std::unexpected(std::move(items.error()));
    // Items given by id are checked against the container's current contents, and for holding the
    // container itself.
    if (auto held = may_hold(*into, *items); !held) return std::unexpected(held.error());
    into->items.insert(into->items.begin() + static_cast<std::ptrdiff_t>(position), items->begin(),
                       items->end());
    items_changed(host, *into);
    return nullptr;
}

Answer append(host::Facets& host, const Call& call) {
    ArgumentReader in(call.args);
    Node into = container(call, in);
    // If the container lookup failed, `into` is null and 0 is passed. add_items then returns the
    // reader's error before using `into`.
    return add_items(host, call, in, into, into ? into->items.size() : 0);
}

Answer prepend(host::Facets& host, const Call& call) {
    ArgumentReader in(call.args);
    Node into = container(call, in);
    return add_items(host, call, in, into, 0);
}

Answer insert(host::Facets& host, const Call& call) {
    ArgumentReader in(call.args);
    Node into = container(call, in);
    // The reader caps the position at largest_position; add_items refuses anything past the end.
    std::size_t position = in.whole_number("position", 0, largest_position);
    return add_items(host, call, in, into, position);
}

Answer remove(host::Facets& host, const Call& call) {
    ArgumentReader in(call.args);
    Node from = container(call, in);
    // Any kind except a top-level menu may be removed, including submenus and separators.
    Node item = target(call, in, "item", ~kind_bit(MenuItemKind::menu), "menu items");
    if (in.error()) return in.failure();
    // Removes the first match only. may_hold keeps an item from standing twice when items are
    // added.
    auto found = std::ranges::find(from->items, item);
    if (found == from->items.end())
        return std::unexpected(message("the menu item '", item->id, "' is not in this menu"));
    from->items.erase(found);
    items_changed(host, *from);
    return nullptr;
}

Answer remove_at(host::Facets& host, const Call& call) {
    ArgumentReader in(call.args);
    Node from = container(call, in);
    std::uint64_t position = in.whole_number("position", 0, largest_position);
    if (in.error()) return in.failure();
    // A position past the end answers null, neither failing nor notifying the host.
    if (position >= from->items.size()) return nullptr;
    // The pointer is taken before the erase, so the removed node can still be described and
    // registered for the page.
    Node item = from->items[position];
    from->items.erase(from->items.begin() + static_cast<std::ptrdiff_t>(position));
    items_changed(host, *from);
    return describe(call, item);
}

Answer items(host::Facets&, const Call& call) {
    ArgumentReader in(call.args);
    Node of = container(call, in);
    if (in.error()) return in.failure();
    nlohmann::json list = nlohmann::json::array();
    for (const Node& item : of->items) list.push_back(describe(call, item));
    return list;
}

// Depth first, in menu order, through submenus: the first item with the id.
Answer get(host::Facets&, const Call& call) {
    ArgumentReader in(call.args);
    Node of = container(call, in);
    std::string id = in.text("id");
    if (in.error()) return in.failure();
    std::vector<const Node*> open;
    std::unordered_set<const MenuNode*> seen;  // items shared by several submenus, once
    // Children are pushed in reverse so the first one is popped first, which keeps menu order.
    // With items [A, B], all of A's subtree is searched before B.
    for (auto item = of->items.rbegin(); item != of->items.rend(); ++item) open.push_back(&*item);
    while (!open.empty()) {
        const Node& node = *open.back();
        open.pop_back();
        if (!seen.insert(node.get()).second) continue;
        // The container itself is never compared, only what it holds at any depth.
        if (node->id == id) return describe(call, node);
        for (auto item = node->items.rbegin(); item != node->items.rend(); ++item)
            open.push_back(&*item);
    }
    return nullptr;
}

std::string window_of(const Call& call, ArgumentReader& in) {
    // Defaults to the window of the calling web view.
    return in.optional_text("window").value_or(std::string(call.caller.window_label));
}

Answer popup(host::Facets& host, const Call& call) {
    ArgumentReader in(call.args);
    Node shown = menu(call, in);
    std::string window = window_of(call, in);
    std::optional<host::Point> at;
    if (const nlohmann::json* point = in.optional_value("at")) {
        ArgumentReader at_in(*point);
        // Both numbers are read before the check, so any problem inside "at" becomes the one
        // message about 'at'.
        at = host::Point{at_in.number("x"), at_in.number("y")};
        if (at_in.error()) in.fail("the argument 'at' must be an object {x, y} of two numbers");
    }
    if (in.error()) return in.failure();
    // Arguments are checked before the facet, so a bad call is reported the same way whether or
    // not the host has menus.
    if (host.menus == nullptr) return missing_facet("menus");
    // A false result is reported as there being no window with that label.
    if (!host.menus->popup(shown, window, at)) return std::unexpected(no_window_labelled(window));
    return nullptr;
}

// The menu of the optional argument "rid": null when it is absent or null.
Node optional_menu(const Call& call, ArgumentReader& in) {
    // An absent or JSON-null "rid" gives a null menu, which is passed on to the host as it is.
    return in.optional_value("rid") == nullptr ? nullptr : menu(call, in);
}

Answer set_as_app_menu(host::Facets& host, const Call& call) {
    ArgumentReader in(call.args);
    Node shown = optional_menu(call, in);
    if (in.error()) return in.failure();
    if (host.menus == nullptr) return missing_facet("menus");
    // The answer is the menu the host held before, named only when it belongs to the caller.
    return previous(call, host.menus->set_app_menu(shown));
}

Answer set_as_window_menu(host::Facets& host, const Call& call) {
    ArgumentReader in(call.args);
    Node shown = optional_menu(call, in);
    std::string window = window_of(call, in);
    if (in.error()) return in.failure();
    if (host.menus == nullptr) return missing_facet("menus");
    auto before = host.menus->set_window_menu(window, shown);
    // An empty result from set_window_menu is reported as there being no window with that label.
    if (!before) return std::unexpected(no_window_labelled(window));
    return previous(call, *before);
}

Answer not_on_this_platform(host::Facets&, const Call& call) {
    return std::unexpected(message(call.command, " is not available on this platform"));
}

// A text or flag of an item, which one command reads and another writes under the same
// argument name: "text", "enabled", "checked".
struct Property {
    // The argument name that the write command reads.
    std::string_view argument;
    // The kinds the property applies to, as a kind_bit set.
    unsigned kinds;
    // The phrase target puts in its message when the kind is wrong.
    std::string_view works_on;
};

constexpr Property text_property{"text", with_text, "items with a text"};
constexpr Property enabled_property{"enabled", with_text, "items with a text"};
constexpr Property checked_property{"checked", kind_bit(MenuItemKind::check), "check items"};

// The template parameters fix the property and the MenuNode member pointer at compile time, so
// this one function serves "text", "is_enabled" and "is_checked". The member's value becomes the
// Answer.
template <const Property& property, auto member>
Answer read_property(host::Facets&, const Call& call) {
    ArgumentReader in(call.args);
    Node item = target(call, in, "rid", property.kinds, property.works_on);
    if (in.error()) return in.failure();
    return (*item).*member;
}

template <const Property& property, auto member>
Answer write_property(host::Facets& host, const Call& call) {
    ArgumentReader in(call.args);
    Node item = target(call, in, "rid", property.kinds, property.works_on);
    auto value = [&] {
        // bool members (checked, enabled) are read with flag and the others (text) with text.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype((*item).*member)>, bool>)
            return in.flag(property.argument);
        else
            return in.text(property.argument);
    }();
    // Checked only after both reads, so the item is untouched when either the rid or the value is
    // wrong.
    if (in.error()) return in.failure();
    (*item).*member = std::move(value);
    changed(host, *item);
    return nullptr;
}

Answer set_accelerator(host::Facets& host, const Call& call) {
    ArgumentReader in(call.args);
    Node item =
        target(call, in, "rid", with_accelerator, "normal, check, icon and predefined items");
    // An absent accelerator leaves `accelerator` empty, which clears the item's shortcut.
    std::optional<std::string> text = in.optional_text("accelerator");
    if (in.error()) return in.failure();
    std::optional<host::Accelerator> accelerator;
    if (text) {
        auto parsed = parse_accelerator(*text);
        if (!parsed) return std::unexpected(std::move(parsed.error()));
        accelerator = std::move(*parsed);
    }
    item->accelerator = std::move(accelerator);
    changed(host, *item);
    return nullptr;
}

Answer set_icon(host::Facets& host, const Call& call) {
    ArgumentReader in(call.args);
    Node item = target(call, in, "rid", kind_bit(MenuItemKind::icon), "icon items");
    // An absent icon clears the item's image in the same way.
    auto image = optional_resource<host::Image>(in, "icon", call.resources,
                                                call.caller.webview_label, ResourceKind::image);
    if (in.error()) return in.failure();
    item->icon = std::move(image);
    changed(host, *item);
    return nullptr;
}

// Command names as pages call them. Each read command shares its Property with the matching write
// command, so both accept the same kinds.
constexpr Command<> commands[] = {
    {"append", append},
    {"create_default", create_default},
    {"get", get},
    {"insert", insert},
    {"is_checked", read_property<checked_property, &MenuNode::checked>},
    {"is_enabled", read_property<enabled_property, &MenuNode::enabled>},
    {"items", items},
    {"new", new_menu},
    {"popup", popup},
    {"prepend", prepend},
    {"remove", remove},
    {"remove_at", remove_at},
    {"set_accelerator", set_accelerator},
    {"set_as_app_menu", set_as_app_menu},
    {"set_as_help_menu_for_nsapp", not_on_this_platform},
    {"set_as_window_menu", set_as_window_menu},
    {"set_as_windows_menu_for_nsapp", not_on_this_platform},
    {"set_checked", write_property<checked_property, &MenuNode::checked>},
    {"set_enabled", write_property<enabled_property, &MenuNode::enabled>},
    {"set_icon", set_icon},
    {"set_text", write_property<text_property, &MenuNode::text>},
    {"text", read_property<text_property, &MenuNode::text>},
};

}  // namespace

std::unique_ptr<Module> make_menu_module() {
    // The module's name comes from the menu catalogue entry, and commands dispatch through the
    // table above.
    return std::make_unique<TableModule<>>(lumi::context::modules::menu::name, commands);
}

}  // namespace vitrail::modules
