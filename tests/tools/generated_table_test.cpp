// A table made by the generator from several pages, compiled into this test.

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>

#include "assets/asset_source.hpp"
#include "tests/common/read_file.hpp"

namespace lumi::assets {
EmbeddedAssetTable fixture_asset_table() noexcept;
}

namespace lumi::tools {
namespace {

using lumi::tests::read_file;

// Each key maps to its expected content: an empty file, a nested path, and a key with a non-ASCII
// letter, a space and quotes whose content repeats another page's.
TEST(GeneratedTable, EveryPageDecodesUnderItsKey) {
    const std::string fixtures = std::string(LUMIDRAFT_SOURCE_DIR) + "/tests/tools/fixtures/";
    const std::map<std::string, std::string> pages{
        {"/index.html", read_file(std::string(LUMIDRAFT_SOURCE_DIR) + "/dist/index.html")},
        {"/app.js", read_file(fixtures + "app.js")},
        {"/nested/style.css", read_file(fixtures + "style.css")},
        {"/empty.txt", ""},
        {"/caf\xC3\xA9 \"1\".txt", read_file(fixtures + "app.js")},
    };
    const assets::EmbeddedAssetTable table = assets::fixture_asset_table();
    // Both maps must share one hash key, and the page map holds no entries in this table.
    EXPECT_EQ(table.assets.hash_key, table.page_hash_map.hash_key);
    EXPECT_TRUE(table.page_hash_map.entries.empty());
    const auto source = assets::make_embedded_asset_source(table);
    for (const auto& [key, content] : pages) {
        const assets::PageBytes page = source->get_asset(key);
        // Every page, the empty one included, must come back as owned bytes equal to its source
        // file.
        ASSERT_TRUE(page.is_owned()) << key;
        EXPECT_EQ(std::string(page.bytes().begin(), page.bytes().end()), content) << key;
    }
    std::map<std::string, std::size_t> listed;
    const auto iterator = source->list_assets();
    while (auto item = iterator->next_asset_entry()) listed[std::string(item->path)]++;
    // The listing must name each expected key exactly once and name no other key.
    EXPECT_EQ(listed.size(), pages.size());
    for (const auto& [key, count] : listed) EXPECT_TRUE(pages.contains(key) && count == 1) << key;
    // A directory prefix of a key is not itself an asset.
    EXPECT_TRUE(source->get_asset("/nested").is_nothing());
}

}  // namespace
}  // namespace lumi::tools
