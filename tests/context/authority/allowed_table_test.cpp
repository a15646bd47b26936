// The allowed-command table: every key with a grant list of its own, nothing shared between
// grants or keys, and the insert that replaces a list.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "context/authority/allowed_commands.hpp"

namespace lumi::context {
namespace {

// String-literal concatenation joins the host macro into one pattern text covering every path
// under that host; each remote grant below is compared against it.
constexpr std::string_view remote_text = "https://" LUMIDRAFT_HOST "/*";

TEST(AllowedCommandTable, EveryKeyHoldsALocalThenARemoteGrantForMain) {
    const AllowedCommandTable table = build_allowed_command_table();
    // 92 is the same count as the keys written out by hand in the command-keys test.
    ASSERT_EQ(table.size(), 92u);
    for (const auto& [key, grants] : table) {
        SCOPED_TRACE(key);
        ASSERT_EQ(grants.size(), 2u);
        // Capacity is checked as well as size, so each list must be allocated for exactly its two
        // grants, with no spare room from growing.
        EXPECT_EQ(grants.capacity(), 2u);
        // Order is fixed: index 0 holds the local grant and index 1 the remote one, and the tests
        // below read the remote pattern through grants[1].
        EXPECT_TRUE(grants[0].origin.is_local());
        ASSERT_FALSE(grants[1].origin.is_local());
        for (const CommandGrant& grant : grants) {
            EXPECT_FALSE(grant.scope_id.has_value());
            EXPECT_TRUE(grant.webviews.empty());
            ASSERT_EQ(grant.windows.size(), 1u);
            EXPECT_EQ(grant.windows.capacity(), 1u);
            EXPECT_EQ(grant.windows[0].source(), "main");
        }
        const RemotePagePattern* remote = grants[1].origin.remote_pattern();
        EXPECT_EQ(remote->source_text, remote_text);
        // A use count of 1 shows that this grant alone owns its compiled pattern and shares it
        // with no other grant or key.
        EXPECT_EQ(remote->compiled_pattern.use_count(), 1);
    }
}

TEST(AllowedCommandTable, NoTwoKeysShareACompiledPattern) {
    const AllowedCommandTable table = build_allowed_command_table();
    std::set<const void*> patterns;
    for (const auto& [key, grants] : table) {
        // Only addresses are collected, and the set drops repeats, so finding 92 distinct
        // addresses means no two keys hold the same compiled pattern.
        patterns.insert(grants[1].origin.remote_pattern()->compiled_pattern.get());
    }
    EXPECT_EQ(patterns.size(), 92u);
}

TEST(AllowedCommandTable, DroppingTheLocalGrantLeavesTheRemoteGrantIntact) {
    CommandGrantList grants = make_command_grant_list("main", remote_text, {});
    // grants[0] is moved out and dropped, then never read again; the remote grant stored beside it
    // must keep its window and pattern text.
    drop_command_grant(std::move(grants[0]));
    EXPECT_TRUE(grants[1].windows.at(0).matches("main"));
    EXPECT_EQ(grants[1].origin.remote_pattern()->source_text, remote_text);
}

TEST(AllowedCommandTable, ARepeatedKeyReplacesTheListAndKeepsTheStoredKey) {
    AllowedCommandTable table;
    // The text is long enough that std::string keeps it in a heap buffer, so the data() pointer
    // compared below identifies one particular key object.
    const std::string long_key =
        "plugin:window|internal_toggle_maximize";  // beyond any inline buffer
    ASSERT_FALSE(
        insert_command_grants(table, long_key, make_command_grant_list("main", remote_text, {})));
    // Records where the table's own key text lives, so the check below can show that a replacing
    // insert keeps this key rather than storing the caller's.
    const char* stored_key = table.begin()->first.data();
    // A weak_ptr watches the first pattern without holding a share, so its use count and expiry
    // show who still owns that pattern.
    const std::weak_ptr first_pattern =
        table.find(long_key)->at(1).origin.remote_pattern()->compiled_pattern;

    CommandGrantList second = make_command_grant_list("main", remote_text, {});
    const auto* second_pattern = second[1].origin.remote_pattern()->compiled_pattern.get();
    std::optional<CommandGrantList> replaced =
        insert_command_grants(table, long_key, std::move(second));

    // A second insert under the same key returns the list it displaced.
    ASSERT_TRUE(replaced.has_value());
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.begin()->first.data(), stored_key);
    EXPECT_EQ(table.find(long_key)->at(1).origin.remote_pattern()->compiled_pattern.get(),
              second_pattern);

    // A copy handed out earlier keeps the old pattern alive; the release drops only its own share.
    {
        // Copying the grant takes a share of the first pattern, so releasing the replaced list
        // leaves this copy as the only owner, with a use count of 1.
        const CommandGrant handed_out = replaced->at(1);
        drop_command_grant_list(std::move(*replaced));
        EXPECT_EQ(first_pattern.use_count(), 1);
    }
    // Once the copy leaves scope, the last share is gone and the pattern is freed.
    EXPECT_TRUE(first_pattern.expired());
}

}  // namespace
}  // namespace lumi::context
