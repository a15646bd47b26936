/*
 * Checks the catalogue from build_permission_catalogue against fixed expectations: its ten
 * manifest keys and totals, the counts and end entries of each manifest, the rule tying every
 * allow or deny record to one command, and which permissions each default group holds and in what
 * order. One catalogue is built on first use and shared by every test through catalogue().
 * manifest() looks a manifest up by key and throws when the key is missing. The record-order test
 * walks module_tables in step with each manifest's permission map, and commands_outside_group
 * compares a manifest's allow records with its default group.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "context/catalogue/catalogue.hpp"
#include "context/catalogue/module_tables.hpp"

namespace lumi::context {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A function-local static is built on the first call, and every later call returns the same
// catalogue.
const ManifestMap& catalogue() {
    static const ManifestMap built = build_permission_catalogue();
    return built;
}

const PermissionManifest& manifest(std::string_view key) {
    const PermissionManifest* found = catalogue().find(key);
    // Throwing turns a wrong key into a test error that names the key, where returning the null
    // result would leave the caller to dereference it.
    if (found == nullptr) throw std::runtime_error("no manifest " + std::string(key));
    return *found;
}

// Copies the keys in the map's iteration order, so ElementsAre checks their order as well as their
// set.
std::vector<std::string> keys_of(const auto& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

// Written independently of the code under test, so that a fault in the rule shows.
std::string hyphenated(std::string_view prefix, std::string_view command) {
    std::string identifier(prefix);
    // Each underscore becomes a hyphen: the prefix "allow-" with "inner_size" gives
    // "allow-inner-size".
    for (char c : command) identifier += c == '_' ? '-' : c;
    return identifier;
}

TEST(PermissionCatalogue, HoldsTheTenManifestsInKeyOrderWithTheirTotals) {
    // Keys come out sorted, with "core" first because it is a prefix of every other key.
    EXPECT_THAT(keys_of(catalogue()), ElementsAre("core", "core:app", "core:event", "core:image",
                                                  "core:menu", "core:path", "core:resources",
                                                  "core:tray", "core:webview", "core:window"));
    std::size_t permissions = 0, entries = 0, commands = 0;
    for (const auto& [key, m] : catalogue()) {
        permissions += m.permissions.size();
        entries += m.default_group->permissions.size();
        for (const auto& [id, p] : m.permissions) commands += p.commands.allow.size();
    }
    // 326 is the sum of the permission counts in shapes (0+30+8+10+44+16+2+24+36+156), and 101 is
    // the sum of its entry counts. 163 is half of 326, because every command has one allow and one
    // deny record and only the allow lists are counted.
    EXPECT_EQ(permissions, 326u);
    EXPECT_EQ(entries, 101u);
    EXPECT_EQ(commands, 163u);
}

// One row per manifest: its permission count with the first and last map keys, and its
// default-group size with the first and last entries in stored order.
struct ManifestShape {
    std::string_view key;
    std::size_t permissions;
    std::string_view first_permission, last_permission;
    std::size_t entries;
    std::string_view first_entry, last_entry;
};

// "core" has no permissions, so its empty ends are never compared. Each module's permission count
// is twice its command count; core:window's 156, for example, covers 78 commands.
constexpr ManifestShape shapes[] = {
    {"core", 0, "", "", 9, "core:path:default", "core:tray:default"},
    {"core:app", 30, "allow-app-hide", "deny-version", 8, "allow-version",
     "allow-supports-multiple-windows"},
    {"core:event", 8, "allow-emit", "deny-unlisten", 4, "allow-listen", "allow-emit-to"},
    {"core:image", 10, "allow-from-bytes", "deny-size", 5, "allow-new", "allow-size"},
    {"core:menu", 44, "allow-append", "deny-text", 22, "allow-new", "allow-set-icon"},
    {"core:path", 16, "allow-basename", "deny-resolve-directory", 8, "allow-resolve-directory",
     "allow-is-absolute"},
    {"core:resources", 2, "allow-close", "deny-close", 1, "allow-close", "allow-close"},
    {"core:tray", 24, "allow-get-by-id", "deny-set-visible", 12, "allow-new",
     "allow-set-show-menu-on-left-click"},
    {"core:webview", 36, "allow-clear-all-browsing-data", "deny-webview-size", 4,
     "allow-get-all-webviews", "allow-internal-toggle-devtools"},
    {"core:window", 156, "allow-activity-name", "deny-unminimize", 28, "allow-get-all-windows",
     "allow-internal-toggle-maximize"},
};

TEST(PermissionCatalogue, EachManifestHasItsCountsEndsAndEmptyParts) {
    for (const ManifestShape& shape : shapes) {
        SCOPED_TRACE(shape.key);
        const PermissionManifest& m = manifest(shape.key);
        ASSERT_EQ(m.permissions.size(), shape.permissions);
        if (shape.permissions > 0) {
            EXPECT_EQ(m.permissions.begin()->first, shape.first_permission);
            // std::prev of end() gives the last key in map order.
            EXPECT_EQ(std::prev(m.permissions.end())->first, shape.last_permission);
        }
        ASSERT_TRUE(m.default_group.has_value());
        // Every default group, the one in "core" included, is named "default" and has an empty
        // description.
        EXPECT_EQ(m.default_group->identifier, "default");
        EXPECT_EQ(m.default_group->description, "");
        const auto& entries = m.default_group->permissions;
        ASSERT_EQ(entries.size(), shape.entries);
        EXPECT_EQ(entries.front(), shape.first_entry);
        EXPECT_EQ(entries.back(), shape.last_entry);
        // No manifest has extra permission groups or a global scope schema.
        EXPECT_TRUE(m.permission_groups.empty());
        EXPECT_FALSE(m.global_scope_schema.has_value());
    }
}

// Every module's permissions run allow-first then deny, each run in command order, and every
// record names its own command, with underscores, in the list of its kind alone.
TEST(PermissionCatalogue, RecordsFollowTheIdentifierRuleInInsertionOrder) {
    // module_tables lists only the modules, not "core"; each module's manifest is found under
    // "core:" plus its name.
    for (const ModuleTable& module : module_tables) {
        SCOPED_TRACE(module.name);
        const PermissionManifest& m = manifest("core:" + std::string(module.name));
        // Two records per command, one allow and one deny.
        ASSERT_EQ(m.permissions.size(), 2 * module.commands.size());
        // One iterator walks the map while the loops produce every allow identifier in command
        // order and then every deny identifier, so the map must hold its records in exactly that
        // sequence.
        auto at = m.permissions.begin();
        for (bool allow : {true, false}) {
            for (std::string_view command : module.commands) {
                const auto& [key, p] = *at++;
                EXPECT_EQ(key, hyphenated(allow ? "allow-" : "deny-", command));
                EXPECT_EQ(p.identifier, key);
                // The record's identifier has the same text as the map key but lives in its own
                // string buffer.
                EXPECT_NE(p.identifier.data(), key.data());
                const std::vector<std::string> named{std::string(command)};
                // An allow record names its command only in its allow list, and a deny record only
                // in its deny list.
                EXPECT_EQ(p.commands.allow, allow ? named : std::vector<std::string>{});
                EXPECT_EQ(p.commands.deny, allow ? std::vector<std::string>{} : named);
                // Every optional part of a record is absent.
                EXPECT_FALSE(p.description || p.version || p.scope.allow || p.scope.deny ||
                             p.platforms)
                    << key;
            }
        }
    }
}

TEST(PermissionCatalogue, DefaultGroupEntriesNameAllowPermissionsOfTheirOwnManifest) {
    for (const auto& [key, m] : catalogue()) {
        // "core" is skipped here because its entries name groups; they are checked on their own
        // below.
        if (key == "core") continue;
        SCOPED_TRACE(key);
        for (const std::string& entry : m.default_group->permissions) {
            const AccessPermission* p = m.permissions.find(entry);
            ASSERT_NE(p, nullptr) << entry;
            // The allow list of the named permission holds one command, and deny records have
            // empty allow lists, so each entry must name an allow record.
            EXPECT_THAT(p->commands.allow, testing::SizeIs(1)) << entry;
        }
    }
    // The "core" entries name groups, never a permission of any manifest.
    for (const std::string& entry : manifest("core").default_group->permissions) {
        // No manifest has a permission whose identifier matches this entry.
        for (const auto& [key, m] : catalogue()) EXPECT_FALSE(m.permissions.contains(entry));
        ASSERT_TRUE(entry.ends_with(":default")) << entry;
        // Removing ":default" must leave a manifest key, so "core:window:default" gives
        // "core:window".
        EXPECT_TRUE(catalogue().contains(
            entry.substr(0, entry.size() - std::string_view(":default").size())));
    }
}

// Spot checks of single entries at fixed positions in a default group.
struct GroupEntry {
    std::string_view key;
    std::size_t position;  // counted from 1
    std::string_view entry;
};

// These positions pin the stored order where it is not alphabetical; core:path, for instance,
// holds "allow-resolve" second and "allow-join" fourth, after "allow-resolve-directory" in first
// place.
constexpr GroupEntry stored_entries[] = {
    {"core", 3, "core:window:default"},
    {"core:app", 3, "allow-shell-version"},
    {"core:menu", 12, "allow-set-as-window-menu"},
    {"core:menu", 18, "allow-set-as-windows-menu-for-nsapp"},
    {"core:path", 2, "allow-resolve"},
    {"core:path", 4, "allow-join"},
    {"core:image", 2, "allow-from-bytes"},
    {"core:webview", 2, "allow-webview-position"},
    {"core:webview", 3, "allow-webview-size"},
    {"core:window", 18, "allow-title"},
    {"core:window", 25, "allow-is-always-on-top"},
};

TEST(PermissionCatalogue, DefaultGroupsKeepTheirStoredOrder) {
    for (const GroupEntry& g : stored_entries) {
        const auto& entries = manifest(g.key).default_group->permissions;
        ASSERT_GE(entries.size(), g.position) << g.key;
        EXPECT_EQ(entries[g.position - 1], g.entry) << g.key << " #" << g.position;
    }
    const auto& menu = manifest("core:menu").default_group->permissions;
    // Showing the menu group unsorted proves that group order comes from the stored data and is
    // not made by sorting.
    EXPECT_FALSE(std::is_sorted(menu.begin(), menu.end()));
}

// In map order, gathers the one command of each allow record whose identifier the default group
// does not list. Deny records have empty allow lists and are passed over.
std::vector<std::string> commands_outside_group(std::string_view key) {
    std::vector<std::string> outside;
    const PermissionManifest& m = manifest(key);
    const auto& group = m.default_group->permissions;
    for (const auto& [id, p] : m.permissions) {
        if (!p.commands.allow.empty() && std::find(group.begin(), group.end(), id) == group.end()) {
            outside.push_back(p.commands.allow.front());
        }
    }
    return outside;
}

TEST(PermissionCatalogue, CommandsOutsideTheDefaultGroups) {
    EXPECT_THAT(
        commands_outside_group("core:app"),
        ElementsAre("app_hide", "app_show", "default_window_icon", "fetch_data_store_identifiers",
                    "remove_data_store", "set_app_theme", "set_dock_visibility"));
    EXPECT_THAT(
        commands_outside_group("core:webview"),
        ElementsAre("clear_all_browsing_data", "create_webview", "create_webview_window", "print",
                    "reparent", "set_webview_auto_resize", "set_webview_background_color",
                    "set_webview_focus", "set_webview_position", "set_webview_size",
                    "set_webview_zoom", "webview_close", "webview_hide", "webview_show"));
    const auto window = commands_outside_group("core:window");
    // core:window has 78 commands and 28 of them are in its group, which leaves 50 outside.
    EXPECT_EQ(window.size(), 50u);
    EXPECT_THAT(window, testing::Contains("toggle_maximize"));
    // The group grants internal_toggle_maximize but not toggle_maximize.
    EXPECT_THAT(window, testing::Not(testing::Contains("internal_toggle_maximize")));
    // In these six manifests the group covers every command; core:menu, for example, has 22
    // commands and 22 entries.
    for (std::string_view m :
         {"core:event", "core:image", "core:menu", "core:path", "core:resources", "core:tray"}) {
        EXPECT_THAT(commands_outside_group(m), IsEmpty()) << m;
    }
    // No window command that changes state is granted by default.
    for (const std::string& entry : manifest("core:window").default_group->permissions) {
        // The window group grants no command whose name starts with "set_".
        EXPECT_FALSE(entry.starts_with("allow-set-")) << entry;
    }
}

}  // namespace
}  // namespace lumi::context
