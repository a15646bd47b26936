#include "assets/perfect_hash_map.hpp"

#include <gtest/gtest.h>

#include <array>

#include "assets/asset_table.hpp"
#include "assets/embedded_asset_table.hpp"

namespace lumi::assets {
namespace {

constexpr std::uint64_t instance_key = 0xe207de9eb6020399ULL;

TEST(PerfectHashOfKey, IndexPageUnderTheInstanceKey) {
    EXPECT_EQ(perfect_hash_of_key("/index.html", instance_key),
              (KeyHashes{.g = 0x67e90f01, .f1 = 0x5ba0187f, .f2 = 0xbe836062}));
}

// Three pairs, pair 1 = (5, 7), three entries: 5 * f1 + 7 + f2 wraps to 0x88a3dae4, which is
// position 1; the unwrapped sum would give position 0.
TEST(PerfectHashPosition, WrapsAroundModulo2To32) {
    const KeyHashes hashes = perfect_hash_of_key("/index.html", instance_key);
    ASSERT_EQ(hashes.g % 3, 1u);
    const std::array<DisplacementPair, 3> pairs{{{0, 0}, {5, 7}, {0, 0}}};
    const std::uint32_t wrapped = 5u * hashes.f1 + 7u + hashes.f2;
    EXPECT_EQ(wrapped, 0x88a3dae4u);
    const std::uint64_t unwrapped = 5ull * hashes.f1 + 7ull + hashes.f2;
    ASSERT_EQ(unwrapped % 3, 0u);
    EXPECT_EQ(perfect_hash_position(hashes, pairs, 3), 1u);
}

TEST(FindPerfectHashEntry, OneEntryIsComparedExactly) {
    const EmbeddedAssetTable table = embedded_asset_table();
    struct Case {
        std::string_view key;
        bool found;
    };
    const Case cases[] = {
        {"/index.html", true},
        {"index.html", false},   // no leading slash
        {"/index.htm", false},   // last letter missing
        {"", false},             // empty
        {"/INDEX.HTML", false},  // case counts
        {"/index.htmx", false},  // last letter changed
        {std::string_view("/index.html\0", 12), false},
    };
    for (const Case& c : cases) {
        const AssetEntry* entry = find_perfect_hash_entry(table.assets, c.key);
        EXPECT_EQ(entry != nullptr, c.found) << "key \"" << c.key << '"';
        if (entry != nullptr) {
            EXPECT_EQ(entry, &table.assets.entries[0]);
        }
    }
}

TEST(FindPerfectHashEntry, EmptyMapFindsNothing) {
    const EmbeddedAssetTable table = embedded_asset_table();
    for (std::string_view key : {"/index.html", "", "/"}) {
        EXPECT_EQ(find_perfect_hash_entry(table.page_hash_map, key), nullptr);
    }
    const PerfectHashMap<AssetEntry> empty{};
    EXPECT_EQ(find_perfect_hash_entry(empty, "/index.html"), nullptr);
}

// A map whose layout sends "/index.html" through the wrapped position 1: the lookup finds it
// there and examines no other entry.
TEST(FindPerfectHashEntry, UsesTheWrappedPosition) {
    const std::array<DisplacementPair, 3> pairs{{{0, 0}, {5, 7}, {0, 0}}};
    const std::array<AssetEntry, 3> entries{{{"/a", {}}, {"/index.html", {}}, {"/index.html", {}}}};
    const PerfectHashMap<AssetEntry> map{pairs, entries, instance_key};
    EXPECT_EQ(find_perfect_hash_entry(map, "/index.html"), &entries[1]);
}

}  // namespace
}  // namespace lumi::assets
