// The tray module: tray icons as resources with page-chosen ids, what each command hands to the
// host's icon, and what it refuses.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "shell/modules/tray/tray_event.hpp"
#include "tests/shell/modules/module_harness.hpp"

namespace vitrail::tests {
namespace {

using modules::ResourceKind;

class TrayModule : public testing::Test {
protected:
    // Points the fake tray's activity at `tray_events`, so uses reported on the fake become events
    // recorded in `events`. `tray_events` is declared after `events`, so it is built from an
    // already built `events`.
    TrayModule() { harness.tray.activity = &tray_events; }

    ModuleHarness harness{"tray"};
    FakeEvents events;
    modules::TrayEvents tray_events{events};

    // A node of kind menu is added as a menu resource and any other kind as a menu item; the id
    // comes back as JSON.
    json add_menu(host::MenuItemKind kind = host::MenuItemKind::menu) {
        auto node = std::make_shared<host::MenuNode>(host::MenuNode{.kind = kind});
        return harness.resources.add(
            "main", kind == host::MenuItemKind::menu ? ResourceKind::menu : ResourceKind::menu_item,
            node);
    }
    // Icons are kept in the order the fake tray made them; `at` throws if there are fewer.
    TrayIconState& icon(std::size_t index = 0) { return *harness.tray.icons.at(index); }
};

// The image takes id 1 and the menu id 2, so the new icon's resource is id 3.
TEST_F(TrayModule, MakesAnIconWithEverySettingAndSaysWhetherItIsShown) {
    json image = add_image(harness.resources, "main", 2, 2);
    json menu = add_menu();
    json made = harness.value("new", {{"id", "status"},
                                      {"icon", image},
                                      {"menu", menu},
                                      {"tooltip", "Synced"},
                                      {"title", "Lumi"},
                                      {"tempDirPath", "/tmp/icons"},
                                      {"iconAsTemplate", true},
                                      {"menuOnLeftClick", false}});
    EXPECT_EQ(made, (json{{"rid", 3}, {"id", "status"}, {"shown", false}}));
    EXPECT_EQ(icon().icon->width, 2u);
    // The host's icon holds the table's own menu object for id 2, not a copy.
    EXPECT_EQ(icon().menu.get(), harness.resources.find("main", 2)->object.get());
    EXPECT_EQ(icon().tooltip, "Synced");
    EXPECT_EQ(icon().title, "Lumi");
    EXPECT_EQ(icon().temp_dir, "/tmp/icons");
    EXPECT_FALSE(icon().menu_on_left_click);

    // `shown` in the answer follows whatever the fake tray reports when the icon is made.
    harness.tray.shown = true;
    json plain = harness.value("new");
    EXPECT_EQ(plain["shown"], true);
    // Without a page id the icon gets a made-up id with the prefix "tray-icon-".
    EXPECT_TRUE(plain["id"].get<std::string>().starts_with("tray-icon-"));
    // With no icon argument the host's icon has no image.
    EXPECT_FALSE(icon(1).icon);
}

TEST_F(TrayModule, FindsAndRemovesIconsByTheirIdWithinTheWebView) {
    json rid = harness.value("new", {{"id", "status"}})["rid"];
    // The duplicate is refused before any second host icon is made.
    EXPECT_EQ(harness.error("new", {{"id", "status"}}),
              "a tray icon with the id 'status' exists already");
    EXPECT_EQ(harness.tray.icons.size(), 1u);
    EXPECT_EQ(harness.value("get_by_id", {{"id", "status"}}), rid);
    EXPECT_EQ(harness.value("get_by_id", {{"id", "other"}}), nullptr);

    // Ids are scoped to the web view: "side" cannot see "main"'s "status" and may make its own.
    harness.from.webview = "side";
    EXPECT_EQ(harness.value("get_by_id", {{"id", "status"}}), nullptr);
    EXPECT_EQ(harness.value("new", {{"id", "status"}})["id"], "status");
    harness.from.webview = "main";

    EXPECT_EQ(harness.value("remove_by_id", {{"id", "status"}}), nullptr);
    // Only "main"'s icon dies; the "side" icon with the same id stays alive.
    EXPECT_FALSE(icon(0).alive);
    EXPECT_TRUE(icon(1).alive);
    EXPECT_EQ(harness.error("remove_by_id", {{"id", "status"}}),
              "no tray icon has the id 'status'");
    // Removing by id also closes the icon's resource, so its old rid no longer exists.
    EXPECT_EQ(harness.error("set_visible", {{"rid", rid}, {"visible", false}}),
              "resource 1 does not exist or has been closed");
}

TEST_F(TrayModule, AMadeUpIdPassesOverIdsThePageChose) {
    // The made-up ids count up across the run: the page takes the next two of them.
    std::string first = harness.value("new")["id"];
    // Reads the counter after the last '-' of the made-up id.
    std::uint64_t made = std::stoull(first.substr(first.rfind('-') + 1));
    // The page then claims the next two made-up ids itself; the two later made-up ids must skip
    // both, so all five ids differ.
    std::set<json> ids{first};
    for (std::uint64_t next : {made + 1, made + 2})
        ids.insert(harness.value("new", {{"id", "tray-icon-" + std::to_string(next)}})["id"]);
    ids.insert(harness.value("new")["id"]);
    ids.insert(harness.value("new")["id"]);
    EXPECT_EQ(ids.size(), 5u);
}

TEST_F(TrayModule, IconsGoWithTheirWebView) {
    harness.value("new");
    // Releasing the web view's resources also kills its host icon.
    harness.resources.release_webview("main");
    EXPECT_FALSE(icon().alive);
}

TEST_F(TrayModule, HandsEachSettingToTheHostsIcon) {
    json rid = harness.value("new")["rid"];
    json image = add_image(harness.resources, "main", 3, 1);
    json menu = add_menu();
    EXPECT_EQ(harness.value("set_icon", {{"rid", rid}, {"icon", image}}), nullptr);
    EXPECT_EQ(icon().icon->width, 3u);
    // Passing null for the icon clears the host icon's image.
    EXPECT_EQ(harness.value("set_icon", {{"rid", rid}, {"icon", nullptr}}), nullptr);
    EXPECT_FALSE(icon().icon);
    EXPECT_EQ(harness.value("set_icon_with_as_template",
                            {{"rid", rid}, {"icon", image}, {"asTemplate", true}}),
              nullptr);
    EXPECT_TRUE(icon().icon);
    EXPECT_EQ(harness.value("set_menu", {{"rid", rid}, {"menu", menu}}), nullptr);
    EXPECT_TRUE(icon().menu);
    // Leaving out `menu` clears the host icon's menu.
    EXPECT_EQ(harness.value("set_menu", {{"rid", rid}}), nullptr);
    EXPECT_FALSE(icon().menu);
    EXPECT_EQ(harness.value("set_tooltip", {{"rid", rid}, {"tooltip", "Busy"}}), nullptr);
    EXPECT_EQ(icon().tooltip, "Busy");
    EXPECT_EQ(harness.value("set_title", {{"rid", rid}, {"title", "Lumi"}}), nullptr);
    // A null title clears it to the empty text.
    EXPECT_EQ(harness.value("set_title", {{"rid", rid}, {"title", nullptr}}), nullptr);
    EXPECT_EQ(icon().title, "");
    EXPECT_EQ(harness.value("set_visible", {{"rid", rid}, {"visible", false}}), nullptr);
    EXPECT_FALSE(icon().visible);
    EXPECT_EQ(harness.value("set_temp_dir_path", {{"rid", rid}, {"path", "/tmp/x"}}), nullptr);
    EXPECT_EQ(icon().temp_dir, "/tmp/x");
    // Only the answer is checked here, not any template state on the fake.
    EXPECT_EQ(harness.value("set_icon_as_template", {{"rid", rid}, {"asTemplate", true}}), nullptr);
    EXPECT_EQ(harness.value("set_show_menu_on_left_click", {{"rid", rid}, {"show", false}}),
              nullptr);
    EXPECT_FALSE(icon().menu_on_left_click);
}

// Resource ids follow the order of adding, as the end-of-line comments mark.
TEST_F(TrayModule, RefusesWhatIsNotATrayIconImageOrMenu) {
    json rid = harness.value("new")["rid"];             // 1
    json image = add_image(harness.resources, "main");  // 2
    json item = add_menu(host::MenuItemKind::normal);   // 3
    const std::pair<std::pair<std::string, json>, std::string> refused[] = {
        {{"set_visible", {{"rid", image}, {"visible", true}}},
         "resource 2 is an image, not a tray icon"},
        {{"set_icon", {{"rid", rid}, {"icon", item}}}, "resource 3 is a menu item, not an image"},
        {{"set_menu", {{"rid", rid}, {"menu", item}}}, "resource 3 is a menu item, not a menu"},
        {{"set_visible", {{"rid", rid}}}, "the argument 'visible' is missing"},
        {{"set_icon_with_as_template", {{"rid", rid}, {"icon", image}}},
         "the argument 'asTemplate' is missing"},
        {{"set_show_menu_on_left_click", {{"rid", rid}, {"show", "no"}}},
         "the argument 'show' must be true or false"},
        {{"set_tooltip", {{"rid", rid}, {"tooltip", 5}}}, "the argument 'tooltip' must be a text"},
        {{"set_temp_dir_path", {{"rid", rid}, {"path", "/missing"}}},
         "the directory does not exist"},
        {{"new", {{"menu", image}}}, "resource 2 is an image, not a menu"},
        {{"new", {{"iconAsTemplate", 1}}}, "the argument 'iconAsTemplate' must be true or false"},
        {{"get_by_id", json::object()}, "the argument 'id' is missing"},
    };
    // Each refused call is labelled with its command when it fails.
    for (const auto& [call, error] : refused)
        EXPECT_EQ(harness.error(call.first, call.second), error) << call.first;
    // None of the refused calls, including the two refused "new" calls, made a host icon.
    EXPECT_EQ(harness.tray.icons.size(), 1u);
}

TEST_F(TrayModule, AnIconsOwnUseReachesTheWebViewThatMadeIt) {
    harness.value("new", {{"id", "status"}});
    harness.from.webview = "side";
    std::string made_up = harness.value("new")["id"];
    ASSERT_EQ(icon(0).name.owner, "main");
    EXPECT_EQ(icon(0).name.id, "status");
    EXPECT_EQ(icon(1).name.owner, "side");
    EXPECT_EQ(icon(1).name.id, made_up);

    using host::TrayUseKind, host::PointerButton, host::ButtonState;
    // Positional fields: kind, button, button state, position.
    harness.tray.report(0,
                        {TrayUseKind::click, PointerButton::left, ButtonState::down, {1800, 1050}});
    // With only kind and button set, no buttonState appears in the payload and the position reads
    // (0, 0).
    harness.tray.report(0, {.kind = TrayUseKind::double_click, .button = PointerButton::middle});
    // Enter and leave payloads carry no button, even when the leave is reported with the right
    // button.
    harness.tray.report(1, {.kind = TrayUseKind::enter, .position = {-4, 7}});
    harness.tray.report(1, {.kind = TrayUseKind::leave, .button = PointerButton::right});
    const std::pair<std::string, json> expected[] = {
        {"main",
         {{"id", "status"},
          {"kind", "click"},
          {"button", "left"},
          {"buttonState", "down"},
          {"position", {{"x", 1800}, {"y", 1050}}}}},
        {"main",
         {{"id", "status"},
          {"kind", "doubleClick"},
          {"button", "middle"},
          {"position", {{"x", 0}, {"y", 0}}}}},
        {"side", {{"id", made_up}, {"kind", "enter"}, {"position", {{"x", -4}, {"y", 7}}}}},
        {"side", {{"id", made_up}, {"kind", "leave"}, {"position", {{"x", 0}, {"y", 0}}}}},
    };
    // Events must come in the order the uses were reported, one per use.
    ASSERT_EQ(events.emitted.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(events.emitted[i].target, expected[i].first) << i;
        EXPECT_EQ(events.emitted[i].event, "vitrail://tray");
        EXPECT_EQ(events.emitted[i].payload, expected[i].second) << i;
    }
}

// The fake made an icon before the place was refused; it is left dead, and no tray icon resource
// is recorded.
TEST_F(TrayModule, AnIconWhosePlaceCannotBeSetIsNotMade) {
    EXPECT_EQ(harness.error("new", {{"tempDirPath", "/missing"}}), "the directory does not exist");
    ASSERT_EQ(harness.tray.icons.size(), 1u);
    EXPECT_FALSE(icon().alive);
    EXPECT_TRUE(harness.resources.all_of("main", ResourceKind::tray_icon).empty());

    // Nulling the host's tray pointer stands for a shell with no tray at all.
    harness.host.tray = nullptr;
    EXPECT_EQ(harness.error("new"), "this shell has no tray");
}

}  // namespace
}  // namespace vitrail::tests
