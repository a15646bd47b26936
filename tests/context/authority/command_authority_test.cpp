// The authority's constructor: tables taken over unchanged, one cache entry per command scope,
// and a global cache that draws no hash keys until it is used.

#include <gtest/gtest.h>

#include <vector>

#include "context/authority/allowed_commands.hpp"
#include "context/authority/command_authority.hpp"
#include "context/catalogue/catalogue.hpp"
#include "runtime/random.hpp"

namespace lumi::context {
namespace {

TEST(CommandAuthority, MakesOneEmptyCacheEntryPerCommandScopeInAscendingOrder) {
    ResolvedAccessTables tables;
    // The ids go in out of order (9, 2, 5), so the ascending result below shows that the cache
    // iterates in sorted order, not insertion order.
    for (std::uint64_t id : {9u, 2u, 5u}) tables.command_scopes[id] = ResolvedScope{};
    const CommandAuthority authority = new_command_authority(ManifestMap{}, std::move(tables));

    std::vector<std::uint64_t> ids;
    for (const auto& [id, cached] : authority.command_scope_cache) {
        ids.push_back(id);
        // with() runs the lambda on the guarded value, and each per-scope entry must start empty.
        EXPECT_TRUE(cached.with([](const auto& values) { return values.empty(); }));
    }
    EXPECT_EQ(ids, (std::vector<std::uint64_t>{2, 5, 9}));
    EXPECT_EQ(authority.command_scopes.size(), 3u);
}

TEST(CommandAuthority, TakesTheSystemTablesOverAndDrawsNoHashKeys) {
    ManifestMap catalogue = build_permission_catalogue();
    AllowedCommandTable table = build_allowed_command_table();
    // One draw is taken before construction, so that the check after it can tell whether the
    // constructor drew any keys of its own.
    const rt::HashKeys before = rt::next_hash_keys();

    const CommandAuthority authority = new_command_authority(
        std::move(catalogue), ResolvedAccessTables{.allowed_commands = std::move(table)});

    // The next draw is exactly one step past the one before construction, so building the
    // authority took no hash keys in between.
    EXPECT_EQ(rt::next_hash_keys().k0, before.k0 + 1);
    EXPECT_EQ(authority.manifests.size(), 10u);
    EXPECT_EQ(authority.allowed_commands.size(), 92u);
    EXPECT_TRUE(authority.denied_commands.empty());
    EXPECT_TRUE(authority.command_scopes.empty());
    EXPECT_TRUE(authority.global_scopes.empty());
    EXPECT_TRUE(authority.command_scope_cache.empty());
    // The global scope cache holds an empty optional until it is first used.
    EXPECT_FALSE(
        authority.global_scope_cache.with([](const auto& map) { return map.has_value(); }));
    EXPECT_FALSE(authority.application_commands_checked);
}

}  // namespace
}  // namespace lumi::context
