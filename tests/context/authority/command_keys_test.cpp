// The command keys: derived from the catalogue, compared with the list written out by hand, so a
// change to either side shows here.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "context/authority/allowed_commands.hpp"
#include "context/authority/command_keys.hpp"

namespace lumi::context {
namespace {

// Reference list grouped by module, with each group's count; 8+4+5+22+8+1+12+4+28 gives 92. The
// entries stand in ascending byte order, because the table-order test below compares the table's
// iteration order with this list.
constexpr std::string_view expected_keys[] = {
    // app (8)
    "plugin:app|bundle_type",
    "plugin:app|identifier",
    "plugin:app|name",
    "plugin:app|register_listener",
    "plugin:app|remove_listener",
    "plugin:app|shell_version",
    "plugin:app|supports_multiple_windows",
    "plugin:app|version",
    // event (4)
    "plugin:event|emit",
    "plugin:event|emit_to",
    "plugin:event|listen",
    "plugin:event|unlisten",
    // image (5)
    "plugin:image|from_bytes",
    "plugin:image|from_path",
    "plugin:image|new",
    "plugin:image|rgba",
    "plugin:image|size",
    // menu (22)
    "plugin:menu|append",
    "plugin:menu|create_default",
    "plugin:menu|get",
    "plugin:menu|insert",
    "plugin:menu|is_checked",
    "plugin:menu|is_enabled",
    "plugin:menu|items",
    "plugin:menu|new",
    "plugin:menu|popup",
    "plugin:menu|prepend",
    "plugin:menu|remove",
    "plugin:menu|remove_at",
    "plugin:menu|set_accelerator",
    "plugin:menu|set_as_app_menu",
    "plugin:menu|set_as_help_menu_for_nsapp",
    "plugin:menu|set_as_window_menu",
    "plugin:menu|set_as_windows_menu_for_nsapp",
    "plugin:menu|set_checked",
    "plugin:menu|set_enabled",
    "plugin:menu|set_icon",
    "plugin:menu|set_text",
    "plugin:menu|text",
    // path (8)
    "plugin:path|basename",
    "plugin:path|dirname",
    "plugin:path|extname",
    "plugin:path|is_absolute",
    "plugin:path|join",
    "plugin:path|normalize",
    "plugin:path|resolve",
    "plugin:path|resolve_directory",
    // resources (1)
    "plugin:resources|close",
    // tray (12)
    "plugin:tray|get_by_id",
    "plugin:tray|new",
    "plugin:tray|remove_by_id",
    "plugin:tray|set_icon",
    "plugin:tray|set_icon_as_template",
    "plugin:tray|set_icon_with_as_template",
    "plugin:tray|set_menu",
    "plugin:tray|set_show_menu_on_left_click",
    "plugin:tray|set_temp_dir_path",
    "plugin:tray|set_title",
    "plugin:tray|set_tooltip",
    "plugin:tray|set_visible",
    // webview (4)
    "plugin:webview|get_all_webviews",
    "plugin:webview|internal_toggle_devtools",
    "plugin:webview|webview_position",
    "plugin:webview|webview_size",
    // window (28)
    "plugin:window|activity_name",
    "plugin:window|available_monitors",
    "plugin:window|current_monitor",
    "plugin:window|cursor_position",
    "plugin:window|get_all_windows",
    "plugin:window|inner_position",
    "plugin:window|inner_size",
    "plugin:window|internal_toggle_maximize",
    "plugin:window|is_always_on_top",
    "plugin:window|is_closable",
    "plugin:window|is_decorated",
    "plugin:window|is_enabled",
    "plugin:window|is_focused",
    "plugin:window|is_fullscreen",
    "plugin:window|is_maximizable",
    "plugin:window|is_maximized",
    "plugin:window|is_minimizable",
    "plugin:window|is_minimized",
    "plugin:window|is_resizable",
    "plugin:window|is_visible",
    "plugin:window|monitor_from_point",
    "plugin:window|outer_position",
    "plugin:window|outer_size",
    "plugin:window|primary_monitor",
    "plugin:window|scale_factor",
    "plugin:window|scene_identifier",
    "plugin:window|theme",
    "plugin:window|title",
};

TEST(CommandKeys, DerivedKeysAreTheWrittenListInOrder) {
    // The span holds the keys derived from the catalogue, which are compared below with the
    // hand-written list.
    const std::span<const std::string_view> keys = allowed_command_keys();
    ASSERT_EQ(keys.size(), 92u);
    // The four-iterator form of std::equal also fails when the lengths differ, not only when an
    // element differs.
    EXPECT_TRUE(
        std::equal(keys.begin(), keys.end(), std::begin(expected_keys), std::end(expected_keys)));
    // The ends are checked on their own, so a failure names the key that moved to the front or the
    // back.
    EXPECT_EQ(keys.front(), "plugin:app|bundle_type");
    EXPECT_EQ(keys.back(), "plugin:window|title");
}

TEST(CommandKeys, TableIteratesInKeyOrder) {
    const AllowedCommandTable table = build_allowed_command_table();
    std::vector<std::string_view> stored;
    // Collects the keys in the built table's iteration order; matching the ascending list shows
    // that the table keeps its keys sorted.
    for (const auto& entry : table) stored.push_back(entry.first);
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), std::begin(expected_keys),
                           std::end(expected_keys)));
}

TEST(CommandKeys, AModuleKeySplitsAtItsFirstBarAfterThePrefix) {
    struct Case {
        std::string_view key;
        std::optional<std::pair<std::string_view, std::string_view>> parts;
    };
    // The split happens at the first '|' after the literal "plugin:" prefix, and everything after
    // that bar is the command, later bars included ("plugin:a|b|c" gives "a" and "b|c"). An empty
    // module or command is accepted. A missing bar, a different prefix or a differently cased
    // prefix gives nullopt.
    const Case cases[] = {
        {"plugin:window|inner_size", std::pair{"window", "inner_size"}},
        {"plugin:vitrail|fetch_channel_data", std::pair{"vitrail", "fetch_channel_data"}},
        {"plugin:a|b|c", std::pair{"a", "b|c"}},
        {"plugin:|", std::pair{"", ""}},
        {"plugin:window", std::nullopt},
        {"plugin:", std::nullopt},
        {"core:window|inner_size", std::nullopt},
        {"Plugin:window|inner_size", std::nullopt},
        {"greet", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto split = split_module_key(c.key);
        // Presence must agree before the parts are compared; the ASSERT stops the test, so c.parts
        // is never read when it is empty.
        ASSERT_EQ(split.has_value(), c.parts.has_value());
        if (split) {
            EXPECT_EQ(split->module, c.parts->first);
            EXPECT_EQ(split->command, c.parts->second);
        }
    }
    // Every derived key must also split, so each one carries the prefix and a bar.
    for (std::string_view key : allowed_command_keys()) EXPECT_TRUE(split_module_key(key)) << key;
}

}  // namespace
}  // namespace lumi::context
