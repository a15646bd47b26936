/*
 * Checks the perfect-hash layout that the table generator computes against the lookup used at run
 * time. expect_invariants places each key in the slot given by key_at_position, builds a
 * PerfectHashMap from the layout's displacements and hash key, and requires
 * find_perfect_hash_entry to return each slot's own entry and null for an absent key. Further
 * tests pin the layout for one key, the refusal of duplicate keys and the escaping of literal
 * bodies.
 */
#include "tools/asset_table/perfect_hash_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/asset_table.hpp"
#include "tools/asset_table/table_writer.hpp"

namespace lumi::tools {
namespace {

// The key is fixed, so every run computes the same layout.
constexpr std::uint64_t instance_key = 0xe207de9eb6020399ULL;

// Builds the map the layout describes and checks the three invariants through the real lookup.
void expect_invariants(const std::vector<std::string>& keys) {
    const std::vector<std::string_view> views(keys.begin(), keys.end());
    const auto layout = lay_out_perfect_hash(views, instance_key);
    ASSERT_TRUE(layout) << debug_form(layout.error());
    EXPECT_EQ(layout->displacements.empty(), keys.empty());
    ASSERT_EQ(layout->key_at_position.size(), keys.size());
    std::vector<assets::AssetEntry> entries;
    // key_at_position[i] is the index into keys of the key stored in slot i.
    for (std::size_t key : layout->key_at_position) entries.push_back({keys[key], {}});
    const assets::PerfectHashMap<assets::AssetEntry> map{layout->displacements, entries,
                                                         layout->hash_key};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The result is compared by address, so the lookup must return that exact slot, not
        // another slot with an equal path.
        EXPECT_EQ(assets::find_perfect_hash_entry(map, entries[i].path), &entries[i])
            << entries[i].path;
    }
    EXPECT_EQ(assets::find_perfect_hash_entry(map, "/not-a-key"), nullptr);
}

TEST(PerfectHashLayout, EveryEntryIsFoundByItsKey) {
    for (std::size_t n : {0, 1, 2, 3, 7, 64, 1000}) {
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < n; ++i) keys.push_back("/page-" + std::to_string(i) + ".html");
        SCOPED_TRACE(n);
        expect_invariants(keys);
    }
    // The edge keys are empty, the root, two keys that differ only in case, and a 4-byte key whose
    // inner NUL must not end it.
    expect_invariants({"", "/", "/index.html", "/INDEX.HTML", std::string("/a\0b", 4)});
}

TEST(PerfectHashLayout, OnePageGetsThePlainPairUnderTheGivenKey) {
    const std::vector<std::string_view> keys{"/index.html"};
    const auto layout = lay_out_perfect_hash(keys, instance_key);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->hash_key, instance_key);
    ASSERT_EQ(layout->displacements.size(), 1u);
    EXPECT_EQ(layout->displacements[0].d1, 0u);
    EXPECT_EQ(layout->displacements[0].d2, 0u);
}

TEST(PerfectHashLayout, RefusesDuplicateKeys) {
    const std::vector<std::string_view> keys{"/a", "/b", "/a"};
    const auto layout = lay_out_perfect_hash(keys, instance_key);
    ASSERT_FALSE(layout);
    EXPECT_EQ(debug_form(layout.error()), "LayoutError::DuplicateKey { key: \"/a\" }");
}

TEST(TableWriter, EscapesWhatALiteralCannotHold) {
    EXPECT_EQ(escaped_literal_body("/index.html"), "/index.html");
    // Each byte becomes a three-digit octal escape: '"' is 042, '\\' is 134, '?' is 077, NUL is
    // 000 and 0xE2 is 342. Such an escape ends after three digits, so a digit that follows cannot
    // join it.
    EXPECT_EQ(escaped_literal_body(std::string_view("\"\\?\0\xE2", 5)),
              "\\042\\134\\077\\000\\342");
}

}  // namespace
}  // namespace lumi::tools
