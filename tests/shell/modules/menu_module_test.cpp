// The menu module: menus and items from descriptions, their structure and state, where they are
// shown, the events of activated items, and what each command refuses.

#include <gtest/gtest.h>

#include "shell/modules/menu/menu_event.hpp"
#include "tests/shell/modules/module_harness.hpp"

namespace vitrail::tests {
namespace {

using host::MenuItemKind;
using host::MenuNode;

// Each test gets a fresh harness for the "menu" module, whose calls come from the web view "main".
// The helpers make resources through the module and read them back from the resource table of
// "main".
class MenuModule : public testing::Test {
protected:
    ModuleHarness harness{"menu"};

    // The rid of a new menu or item made from `description`.
    json make(const json& description) { return harness.value("new", description)["rid"]; }

    // Looks up the rid among the resources of "main" and casts the stored object to MenuNode
    // without checking its kind, so the tests call it only on rids of menus and items. A missing
    // rid records a test failure and yields null.
    std::shared_ptr<MenuNode> node(const json& rid) {
        auto found = harness.resources.find("main", rid.get<modules::ResourceId>());
        EXPECT_TRUE(found) << rid;
        return found ? std::static_pointer_cast<MenuNode>(found->object) : nullptr;
    }

    // The ids of a container's items, in order.
    std::vector<std::string> ids(const json& rid) {
        // Goes through the module's "items" command rather than the node, so the order checked is
        // the order the module answers.
        std::vector<std::string> found;
        for (const json& item : harness.value("items", {{"rid", rid}}))
            found.push_back(item["id"].get<std::string>());
        return found;
    }
};

using Strings = std::vector<std::string>;

// Builds a whole tree from one nested description: a bar holding one submenu, which holds seven
// items covering every other kind, including a separator and two predefined items.
TEST_F(MenuModule, MakesEachKindFromItsDescription) {
    json image = add_image(harness.resources, "main");
    json menu = harness.value(
        "new", {{"kind", "menu"},
                {"id", "bar"},
                {"items",
                 {{{"kind", "submenu"},
                   {"id", "file"},
                   {"text", "&File"},
                   {"items",
                    {{{"kind", "normal"},
                      {"id", "save"},
                      {"text", "Save"},
                      {"accelerator", "CmdOrCtrl+S"}},
                     {{"kind", "check"}, {"id", "wrap"}, {"text", "Wrap"}, {"checked", true}},
                     {{"kind", "icon"}, {"id", "logo"}, {"text", "Logo"}, {"icon", image}},
                     {{"kind", "separator"}},
                     {{"kind", "predefined"}, {"item", "quit"}},
                     {{"kind", "predefined"}, {"item", "copy"}, {"text", "Copy it"}},
                     {{"kind", "normal"}, {"id", "off"}, {"enabled", false}}}}}}}});
    // The answer to "new" gives the kind and id back beside the rid.
    EXPECT_EQ(menu["kind"], "menu");
    EXPECT_EQ(menu["id"], "bar");

    auto bar = node(menu["rid"]);
    ASSERT_EQ(bar->items.size(), 1u);
    const MenuNode& file = *bar->items[0];
    EXPECT_EQ(file.kind, MenuItemKind::submenu);
    EXPECT_EQ(file.text, "&File");
    ASSERT_EQ(file.items.size(), 7u);
    const MenuNode& save = *file.items[0];
    // "CmdOrCtrl+S" is parsed into the control modifier and the key "S".
    EXPECT_EQ(save.accelerator, (host::Accelerator{.control = true, .key = "S"}));
    // An item nested in a description is owned by the web view that made it, here "main".
    EXPECT_EQ(save.owner, "main");
    EXPECT_TRUE(file.items[1]->checked);
    // The icon item holds the very Image registered under the image's rid, compared as a pointer,
    // not as a copy.
    EXPECT_EQ(file.items[2]->icon,
              harness.resources.get<host::Image>("main", image, modules::ResourceKind::image));
    EXPECT_EQ(file.items[3]->kind, MenuItemKind::separator);
    // A predefined item given no text gets a default text and accelerator: quit becomes "Quit"
    // with Ctrl+Q.
    const MenuNode& quit = *file.items[4];
    EXPECT_EQ(quit.predefined, host::PredefinedItem::quit);
    EXPECT_EQ(quit.text, "Quit");
    EXPECT_EQ(quit.accelerator, (host::Accelerator{.control = true, .key = "Q"}));
    // Text given in the description replaces the predefined item's default text.
    EXPECT_EQ(file.items[5]->text, "Copy it");
    EXPECT_FALSE(file.items[6]->enabled);
    // Items without an id get one of their own, distinct from every other.
    EXPECT_FALSE(file.items[3]->id.empty());
    EXPECT_NE(file.items[3]->id, file.items[4]->id);
}

// Items described inline appear in "items" with a rid of their own, beside their kind and id.
TEST_F(MenuModule, AnswersNestedItemsWithIdsOfTheirOwn) {
    json menu =
        make({{"kind", "menu"},
              {"items", {{{"kind", "normal"}, {"id", "a"}}, {{"kind", "normal"}, {"id", "b"}}}}});
    json items = harness.value("items", {{"rid", menu}});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]["kind"], "normal");
    EXPECT_EQ(items[0]["id"], "a");
    // Asked again, the same items keep their ids.
    EXPECT_EQ(harness.value("items", {{"rid", menu}}), items);
    // An item described with no text reads back as the empty string.
    EXPECT_EQ(harness.value("text", {{"rid", items[1]["rid"]}}), "");
}

// One refused "new" call: a name for the case, the description sent, and the exact error expected.
struct RefusedDescription {
    std::string what;
    json description;
    std::string error;
};

class RefusedDescriptions : public MenuModule,
                            public testing::WithParamInterface<RefusedDescription> {};

TEST_P(RefusedDescriptions, MakeNothingAndSayWhy) {
    // The numbers in the cases below depend on this order: the image is rid 1 and the menu is rid
    // 2.
    add_image(harness.resources, "main");  // rid 1
    harness.resources.add("main", modules::ResourceKind::menu,
                          std::make_shared<MenuNode>(MenuNode{.kind = MenuItemKind::menu}));  // 2
    EXPECT_EQ(harness.error("new", GetParam().description), GetParam().error);
    // No menu item is left registered after a refusal. This includes the valid first item of "a
    // bad nested item", which comes before the bad one.
    EXPECT_EQ(harness.resources.all_of("main", modules::ResourceKind::menu_item).size(), 0u);
}

// Wraps one normal item in `depth` submenus. nested(0) is the bare item, and nested(2) is submenu
// → submenu → normal. nested(33) crosses the 32-level limit; nested(32) is accepted further down.
json nested(int depth) {
    json description = {{"kind", "normal"}};
    for (int level = 0; level < depth; ++level)
        description = {{"kind", "submenu"}, {"items", {description}}};
    return description;
}

// Each option that does not fit the kind is named in the error, such as 'checked' on a normal item
// or 'icon' on a check item. "Ctrl+" fails because the key after the modifier is empty. An entry
// in 'items' may be a description or the rid of a menu item, and anything else, such as a plain
// string, has its own message.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDescriptions,
    testing::Values(
        RefusedDescription{"no kind", {{"text", "a"}}, "the argument 'kind' is missing"},
        RefusedDescription{"unknown kind",
                           {{"kind", "radio"}},
                           "the argument 'kind' must be one of menu, normal, check, icon, "
                           "submenu, separator, predefined"},
        RefusedDescription{"checked on a normal item",
                           {{"kind", "normal"}, {"checked", true}},
                           "'checked' does not apply to a normal item"},
        RefusedDescription{"text on a separator",
                           {{"kind", "separator"}, {"text", "-"}},
                           "'text' does not apply to a separator"},
        RefusedDescription{"accelerator on a submenu",
                           {{"kind", "submenu"}, {"accelerator", "F1"}},
                           "'accelerator' does not apply to a submenu"},
        RefusedDescription{"items on an icon item",
                           {{"kind", "icon"}, {"items", json::array()}},
                           "'items' does not apply to an icon item"},
        RefusedDescription{
            "predefined without item", {{"kind", "predefined"}}, "the argument 'item' is missing"},
        RefusedDescription{"unknown predefined",
                           {{"kind", "predefined"}, {"item", "services"}},
                           "the argument 'item' must be one of copy, cut, paste, selectAll, "
                           "undo, redo, minimize, maximize, fullscreen, hide, closeWindow, quit"},
        RefusedDescription{"bad accelerator",
                           {{"kind", "normal"}, {"accelerator", "Ctrl+"}},
                           "'Ctrl+' is not an accelerator: '' is not a key"},
        RefusedDescription{"icon that is a menu",
                           {{"kind", "icon"}, {"icon", 2}},
                           "resource 2 is a menu, not an image"},
        RefusedDescription{"enabled as text",
                           {{"kind", "normal"}, {"enabled", "yes"}},
                           "the argument 'enabled' must be true or false"},
        RefusedDescription{"items not a list",
                           {{"kind", "menu"}, {"items", 1}},
                           "the argument 'items' must be a list of menu items"},
        RefusedDescription{"a menu as an item",
                           {{"kind", "menu"}, {"items", {2}}},
                           "resource 2 is a menu, not a menu item"},
        RefusedDescription{"an image as an item",
                           {{"kind", "menu"}, {"items", {1}}},
                           "resource 1 is an image, not a menu item"},
        RefusedDescription{"an item that is neither",
                           {{"kind", "menu"}, {"items", {"save"}}},
                           "a menu item must be given as a description object or an id"},
        RefusedDescription{
            "a bad nested item",
            {{"kind", "menu"}, {"items", {{{"kind", "normal"}}, {{"kind", "check"}, {"icon", 1}}}}},
            "'icon' does not apply to a check item"},
        RefusedDescription{"nested too deep", nested(33), "menus nest at most 32 levels deep"}),
    CaseName{});

// Thirty-two levels of submenus around one item is the deepest accepted; one level more is refused
// above.
TEST_F(MenuModule, NestsAsDeepAsAnyRealMenu) {
    EXPECT_EQ(harness.value("new", nested(32))["kind"], "submenu");
}

// Prepend, append and insert each tell the host once, giving three moves, and the last one names
// the changed menu's node. Append takes rids of existing items and inline descriptions mixed in
// one list.
TEST_F(MenuModule, ChangesAContainersItemsAndTellsTheHost) {
    json menu = make({{"kind", "menu"}, {"items", {{{"kind", "normal"}, {"id", "b"}}}}});
    json a = make({{"kind", "normal"}, {"id", "a"}});
    json c = make({{"kind", "normal"}, {"id", "c"}});
    json sub = make({{"kind", "submenu"}, {"id", "sub"}});

    EXPECT_EQ(harness.value("prepend", {{"rid", menu}, {"items", {a}}}), nullptr);
    EXPECT_EQ(harness.value("append", {{"rid", menu},
                                       {"items", {c, {{"kind", "separator"}, {"id", "line"}}}}}),
              nullptr);
    // Position 4 in a four-item menu puts "sub" at the end, so a position equal to the length is
    // accepted.
    EXPECT_EQ(harness.value("insert", {{"rid", menu}, {"items", {sub}}, {"position", 4}}), nullptr);
    EXPECT_EQ(ids(menu), (Strings{"a", "b", "c", "line", "sub"}));
    EXPECT_EQ(harness.menus.items_moved.size(), 3u);
    EXPECT_EQ(harness.menus.items_moved.back(), node(menu).get());

    // Tracing the order: a,b,c,line,sub loses c to remove, then a to remove_at 0, leaving
    // b,line,sub. remove_at 0 answers the removed item's rid, kind and id.
    EXPECT_EQ(harness.value("remove", {{"rid", menu}, {"item", c}}), nullptr);
    json removed = harness.value("remove_at", {{"rid", menu}, {"position", 0}});
    EXPECT_EQ(removed, (json{{"rid", a}, {"kind", "normal"}, {"id", "a"}}));
    // Position 3 of the three remaining items is past the end. remove_at answers null and removes
    // nothing, while insert past the end is an error.
    EXPECT_EQ(harness.value("remove_at", {{"rid", menu}, {"position", 3}}), nullptr);
    EXPECT_EQ(ids(menu), (Strings{"b", "line", "sub"}));

    // Insert allows positions 0 to 3 in a three-item menu, so 4 is refused.
    EXPECT_EQ(harness.error("insert", {{"rid", menu}, {"items", {a}}, {"position", 4}}),
              "position 4 is past the end of a menu of 3 items");
    // 4294967296 is one more than the largest 32-bit value and is refused by the argument's range
    // check.
    EXPECT_EQ(harness.error("remove_at", {{"rid", menu}, {"position", 4294967296u}}),
              "the argument 'position' must be a whole number from 0 to 4294967295");
    // The item 'c' was removed above, so removing it again is refused and names the item by its
    // id.
    EXPECT_EQ(harness.error("remove", {{"rid", menu}, {"item", c}}),
              "the menu item 'c' is not in this menu");
    EXPECT_EQ(harness.error("append", {{"rid", menu}}), "the argument 'items' is missing");
    // Only menus and submenus take items, and the message names the kind of the resource that was
    // given.
    EXPECT_EQ(harness.error("append", {{"rid", a}, {"items", {c}}}),
              "append works on menus and submenus, and resource 2 is a normal item");
    // The refused calls above leave the menu exactly as it was.
    EXPECT_EQ(ids(menu), (Strings{"b", "line", "sub"}));
}

// Appending 'outer' to itself, or to 'inner' which already sits inside 'outer', is refused as a
// cycle. A duplicate in one menu is refused, whether it is already there or given twice in one
// call.
TEST_F(MenuModule, AMenuHoldsAnItemOnceAndNeverItself) {
    json menu = make({{"kind", "menu"}});
    json outer = make({{"kind", "submenu"}, {"id", "outer"}});
    json inner = make({{"kind", "submenu"}, {"id", "inner"}});
    json item = make({{"kind", "normal"}, {"id", "item"}});
    ASSERT_EQ(harness.value("append", {{"rid", outer}, {"items", {inner}}}), nullptr);
    ASSERT_EQ(harness.value("append", {{"rid", menu}, {"items", {item}}}), nullptr);

    EXPECT_EQ(harness.error("append", {{"rid", outer}, {"items", {outer}}}),
              "the submenu 'outer' would hold itself");
    EXPECT_EQ(harness.error("append", {{"rid", inner}, {"items", {outer}}}),
              "the submenu 'outer' would hold itself");
    EXPECT_EQ(harness.error("append", {{"rid", menu}, {"items", {item}}}),
              "the menu item 'item' would stand twice in one menu");
    EXPECT_EQ(harness.error("append", {{"rid", outer}, {"items", {item, item}}}),
              "the menu item 'item' would stand twice in one menu");
    // One item may stand in several menus.
    EXPECT_EQ(harness.value("append", {{"rid", inner}, {"items", {item}}}), nullptr);
}

// Thirty levels, each reached through two submenus: 2^30 ways down, 90 items.
TEST_F(MenuModule, ItemsSharedBySubmenusAreWalkedOnce) {
    json level = make({{"kind", "submenu"}, {"id", "bottom"}});
    // Each round puts the previous level into two new submenus and joins them under a third. This
    // doubles the number of paths down while adding only three nodes.
    for (int i = 0; i < 30; ++i) {
        json left = make({{"kind", "submenu"}, {"items", {level}}});
        json right = make({{"kind", "submenu"}, {"items", {level}}});
        level = make({{"kind", "submenu"}, {"items", {left, right}}});
    }
    json menu = make({{"kind", "menu"}});
    // Append checks the graph for cycles and get searches it. Both finish here only if each shared
    // submenu is walked once, not once per path.
    EXPECT_EQ(harness.value("append", {{"rid", menu}, {"items", {level}}}), nullptr);
    EXPECT_EQ(harness.value("get", {{"rid", menu}, {"id", "none"}}), nullptr);
}

// Two items share the id "find": one inside the submenu "edit", and one later at the top level
// with the text "second".
TEST_F(MenuModule, GetFindsAnItemByIdThroughSubmenus) {
    json menu = make(
        {{"kind", "menu"},
         {"items",
          {{{"kind", "submenu"}, {"id", "edit"}, {"items", {{{"kind", "normal"}, {"id", "find"}}}}},
           {{"kind", "normal"}, {"id", "find"}, {"text", "second"}}}}});
    // Get answers the first match in depth-first order, descending into "edit" before looking at
    // its later sibling.
    json found = harness.value("get", {{"rid", menu}, {"id", "find"}});
    EXPECT_EQ(found["kind"], "normal");
    EXPECT_EQ(harness.value("text", {{"rid", found["rid"]}}), "");  // the first, in the submenu
    // Get also finds submenus by id, and answers null when nothing matches.
    EXPECT_EQ(harness.value("get", {{"rid", menu}, {"id", "edit"}})["kind"], "submenu");
    EXPECT_EQ(harness.value("get", {{"rid", menu}, {"id", "none"}}), nullptr);
}

// Each of the five setter calls on this check item tells the host once: text, enabled, checked,
// and the accelerator twice.
TEST_F(MenuModule, ReadsAndChangesAnItemsStateAndTellsTheHost) {
    json check = make({{"kind", "check"}, {"text", "Wrap"}});
    EXPECT_EQ(harness.value("set_text", {{"rid", check}, {"text", "Wrap lines"}}), nullptr);
    EXPECT_EQ(harness.value("text", {{"rid", check}}), "Wrap lines");
    EXPECT_EQ(harness.value("set_enabled", {{"rid", check}, {"enabled", false}}), nullptr);
    EXPECT_EQ(harness.value("is_enabled", {{"rid", check}}), false);
    EXPECT_EQ(harness.value("set_checked", {{"rid", check}, {"checked", true}}), nullptr);
    EXPECT_EQ(harness.value("is_checked", {{"rid", check}}), true);
    EXPECT_EQ(harness.value("set_accelerator", {{"rid", check}, {"accelerator", "Alt+W"}}),
              nullptr);
    EXPECT_EQ(node(check)->accelerator, (host::Accelerator{.alt = true, .key = "W"}));
    // A null accelerator clears the item's accelerator.
    EXPECT_EQ(harness.value("set_accelerator", {{"rid", check}, {"accelerator", nullptr}}),
              nullptr);
    EXPECT_FALSE(node(check)->accelerator);
    EXPECT_EQ(harness.menus.changed.size(), 5u);

    json icon = make({{"kind", "icon"}});
    // The image is 2 × 3, so the icon's height of 3 shows that the item holds this image.
    json image = add_image(harness.resources, "main", 2, 3);
    EXPECT_EQ(harness.value("set_icon", {{"rid", icon}, {"icon", image}}), nullptr);
    EXPECT_EQ(node(icon)->icon->height, 3u);
    // A null icon clears the image from the item.
    EXPECT_EQ(harness.value("set_icon", {{"rid", icon}, {"icon", nullptr}}), nullptr);
    EXPECT_EQ(node(icon)->icon, nullptr);
    // The check item is resource 1, and a menu item is refused where an image is needed.
    EXPECT_EQ(harness.error("set_icon", {{"rid", icon}, {"icon", check}}),
              "resource 1 is a menu item, not an image");
}

// One command sent with resource 1, a separator, and any extra arguments it needs, together with
// the error expected.
struct WrongKind {
    std::string command;
    json extra;
    std::string error;  // of resource 1, a separator
};

TEST_F(MenuModule, EachCommandRefusesItemsItDoesNotWorkOn) {
    // These asserts pin rid 1 to a separator and rid 2 to a menu, which the messages below name.
    ASSERT_EQ(make({{"kind", "separator"}}), 1);
    ASSERT_EQ(make({{"kind", "menu"}}), 2);
    const WrongKind cases[] = {
        {"text", {}, "text works on items with a text, and resource 1 is a separator"},
        {"set_text",
         {{"text", "a"}},
         "set_text works on items with a text, and resource 1 is a separator"},
        {"set_enabled",
         {{"enabled", true}},
         "set_enabled works on items with a text, and resource 1 is a separator"},
        {"is_checked", {}, "is_checked works on check items, and resource 1 is a separator"},
        {"set_checked",
         {{"checked", true}},
         "set_checked works on check items, and resource 1 is a separator"},
        {"set_accelerator",
         {{"accelerator", "F1"}},
         "set_accelerator works on normal, check, icon and predefined items, and resource 1 is a "
         "separator"},
        {"set_icon",
         {{"icon", nullptr}},
         "set_icon works on icon items, and resource 1 is a separator"},
        {"items", {}, "items works on menus and submenus, and resource 1 is a separator"},
        {"popup", {}, "popup works on menus, and resource 1 is a separator"},
        {"set_as_window_menu",
         {},
         "set_as_window_menu works on menus, and resource 1 is a separator"},
    };
    for (const WrongKind& c : cases) {
        // A case with no extras leaves `extra` as null JSON, so it is replaced with an empty
        // object before "rid" is added.
        json args = c.extra.is_null() ? json::object() : c.extra;
        args["rid"] = 1;
        EXPECT_EQ(harness.error(c.command, args), c.error);
    }
    // A whole menu has no text, so "text" refuses it just as it refuses a separator.
    EXPECT_EQ(harness.error("text", {{"rid", 2}}),
              "text works on items with a text, and resource 2 is a menu");
    // With the menu as both 'rid' and 'item', remove is refused, and the message names resource 2
    // as a menu.
    EXPECT_EQ(harness.error("remove", {{"rid", 2}, {"item", 2}}),
              "remove works on menu items, and resource 2 is a menu");
    json image = add_image(harness.resources, "main");
    // The image is rid 3. A resource the menu module does not handle gets a different message from
    // a menu resource of the wrong kind.
    EXPECT_EQ(harness.error("text", {{"rid", image}}),
              "resource 3 is an image, not a menu or menu item");
    // A rid never given out answers as missing or closed.
    EXPECT_EQ(harness.error("text", {{"rid", 9}}), "resource 9 does not exist or has been closed");
}

// With no window given, set_as_window_menu uses the caller's window "main". It answers the menu it
// replaced, or null when the window had none, as "other" had. Sending no rid removes the menu of
// "main" and answers the removed "second".
TEST_F(MenuModule, ShowsMenusInWindowsAndAnswersWhatTheyReplaced) {
    json first = make({{"kind", "menu"}, {"id", "first"}});
    json second = make({{"kind", "menu"}, {"id", "second"}});
    EXPECT_EQ(harness.value("set_as_window_menu", {{"rid", first}}), nullptr);
    EXPECT_EQ(harness.menus.window_menus["main"], node(first));  // the caller's window
    EXPECT_EQ(harness.value("set_as_window_menu", {{"rid", second}}),
              (json{{"rid", first}, {"kind", "menu"}, {"id", "first"}}));
    EXPECT_EQ(harness.value("set_as_window_menu", {{"rid", first}, {"window", "other"}}), nullptr);
    EXPECT_EQ(harness.value("set_as_window_menu", json::object())["id"], "second");
    EXPECT_EQ(harness.menus.window_menus["main"], nullptr);
    // An unknown window label is refused with the host's message.
    EXPECT_EQ(harness.error("set_as_window_menu", {{"rid", first}, {"window", "gone"}}),
              "No window is labelled \"gone\"");

    // The app menu works the same way: a null rid clears it and answers the menu that was
    // replaced.
    EXPECT_EQ(harness.value("set_as_app_menu", {{"rid", first}}), nullptr);
    EXPECT_EQ(harness.value("set_as_app_menu", {{"rid", nullptr}})["id"], "first");
    EXPECT_EQ(harness.menus.app_menu, nullptr);

    // Another web view's menu is not handed over as what was replaced.
    harness.menus.app_menu =
        std::make_shared<MenuNode>(MenuNode{.kind = MenuItemKind::menu, .owner = "other"});
    EXPECT_EQ(harness.value("set_as_app_menu", {{"rid", second}}), nullptr);
}

// Without 'window', the popup goes to the caller's window. Without 'at', no point is passed, so
// the menu opens at the pointer. The coordinates may be fractional.
TEST_F(MenuModule, PopsAMenuUpAtAPointOrAtThePointer) {
    json menu = make({{"kind", "menu"}});
    EXPECT_EQ(harness.value("popup", {{"rid", menu}}), nullptr);
    EXPECT_EQ(harness.value("popup",
                            {{"rid", menu}, {"window", "other"}, {"at", {{"x", 10}, {"y", 2.5}}}}),
              nullptr);
    ASSERT_EQ(harness.menus.popups.size(), 2u);
    EXPECT_EQ(harness.menus.popups[0].window, "main");
    EXPECT_FALSE(harness.menus.popups[0].at);
    EXPECT_EQ(harness.menus.popups[1].window, "other");
    EXPECT_EQ(harness.menus.popups[1].at->y, 2.5);
    // 'at' needs both x and y, and a missing y is refused.
    EXPECT_EQ(harness.error("popup", {{"rid", menu}, {"at", {{"x", 1}}}}),
              "the argument 'at' must be an object {x, y} of two numbers");
    EXPECT_EQ(harness.error("popup", {{"rid", menu}, {"window", "gone"}}),
              "No window is labelled \"gone\"");

    // A host with no menus refuses popup outright.
    harness.host.menus = nullptr;
    EXPECT_EQ(harness.error("popup", {{"rid", menu}}), "this shell has no menus");
}

// The default menu is four submenus. Edit holds eight items, with a separator at index 2, copy at
// index 4 and "Select All" last.
TEST_F(MenuModule, MakesTheDefaultMenu) {
    json menu = harness.value("create_default");
    EXPECT_EQ(menu["kind"], "menu");
    auto bar = node(menu["rid"]);
    Strings texts;
    for (const auto& submenu : bar->items) texts.push_back(submenu->text);
    EXPECT_EQ(texts, (Strings{"File", "Edit", "View", "Window"}));
    const MenuNode& edit = *bar->items[1];
    ASSERT_EQ(edit.items.size(), 8u);
    EXPECT_EQ(edit.items[2]->kind, MenuItemKind::separator);
    EXPECT_EQ(edit.items[4]->predefined, host::PredefinedItem::copy);
    EXPECT_EQ(edit.items[7]->text, "Select All");
}

// Commands that belong to other platforms are refused by name, not as unknown commands.
TEST_F(MenuModule, CommandsOfOtherPlatformsSaySo) {
    json menu = make({{"kind", "menu"}});
    EXPECT_EQ(harness.error("set_as_windows_menu_for_nsapp", {{"rid", menu}}),
              "set_as_windows_menu_for_nsapp is not available on this platform");
    EXPECT_EQ(harness.error("set_as_help_menu_for_nsapp", {{"rid", menu}}),
              "set_as_help_menu_for_nsapp is not available on this platform");
}

TEST(MenuEvents, KeepACheckItemsStateAndTellTheWebViewThatMadeTheItem) {
    FakeEvents events;
    modules::MenuEvents activations(events);
    MenuNode save{.kind = MenuItemKind::normal, .id = "save", .owner = "main"};
    MenuNode wrap{.kind = MenuItemKind::check, .id = "wrap", .owner = "side"};
    MenuNode copy{.kind = MenuItemKind::predefined, .id = "copy", .owner = "main"};
    activations.item_activated(save, false);
    activations.item_activated(wrap, true);
    activations.item_activated(copy, false);
    EXPECT_TRUE(wrap.checked);
    ASSERT_EQ(events.emitted.size(), 2u);
    EXPECT_EQ(events.emitted[0].target, "main");
    EXPECT_EQ(events.emitted[0].event, "vitrail://menu");
    EXPECT_EQ(events.emitted[0].payload, (json{{"id", "save"}}));
    EXPECT_EQ(events.emitted[1].target, "side");
    EXPECT_EQ(events.emitted[1].payload, (json{{"id", "wrap"}, {"checked", true}}));

    // Activating with false unchecks the item, and the event carries the new state.
    activations.item_activated(wrap, false);
    EXPECT_FALSE(wrap.checked);
    EXPECT_EQ(events.emitted.back().payload, (json{{"id", "wrap"}, {"checked", false}}));
}

}  // namespace
}  // namespace vitrail::tests
