// The generated instance: its layout, its stored body and its page.

#include <gtest/gtest.h>

#include <string>

#include "assets/asset_source.hpp"
#include "assets/embedded_asset_table.hpp"
#include "tests/common/read_file.hpp"

namespace lumi::assets {
namespace {

using lumi::tests::read_file;

// The page as the build rendered it for the configured host.
std::string rendered_page() {
    return read_file(std::string(LUMIDRAFT_BINARY_DIR) + "/assets/dist/index.html");
}

std::string as_text(std::span<const std::uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(EmbeddedAssetTable, HasTheOneIndexPage) {
    const EmbeddedAssetTable table = embedded_asset_table();
    ASSERT_EQ(table.assets.displacements.size(), 1u);
    EXPECT_EQ(table.assets.displacements[0].d1, 0u);
    EXPECT_EQ(table.assets.displacements[0].d2, 0u);
    EXPECT_EQ(table.assets.hash_key, 0xe207de9eb6020399ULL);
    ASSERT_EQ(table.assets.entries.size(), 1u);
    EXPECT_EQ(table.assets.entries[0].path, "/index.html");
    EXPECT_TRUE(table.global_csp_hashes.empty());
    EXPECT_TRUE(table.page_hash_map.displacements.empty());
    EXPECT_TRUE(table.page_hash_map.entries.empty());
    EXPECT_EQ(table.page_hash_map.hash_key, table.assets.hash_key);
}

// Window bits 22, one meta-block marked last, of the page's length (631 for the default host).
TEST(EmbeddedAssetTable, StoredBodyIsOneLastMetaBlock) {
    const auto body = embedded_asset_table().assets.entries[0].body;
    ASSERT_GE(body.size(), 3u);
    const std::size_t plain_length = rendered_page().size();
    const unsigned header = body[0] | (body[1] << 8) | (body[2] << 16);
    EXPECT_EQ(header & 0xf, 0xbu) << "WBITS 22";
    EXPECT_EQ((header >> 4) & 1, 1u) << "ISLAST";
    EXPECT_EQ((header >> 5) & 1, 0u) << "not empty";
    EXPECT_EQ((header >> 6) & 3, 0u) << "four length nibbles";
    EXPECT_EQ(((header >> 8) & 0xffff) + 1, plain_length) << "MLEN";
    if (std::string_view(LUMIDRAFT_HOST) == "quorvane.example") {
        EXPECT_EQ(plain_length, 631u);
        EXPECT_EQ(body[0], 0x1b);
        EXPECT_EQ(body[1], 0x76);
        EXPECT_EQ(body[2], 0x02);
        // What Debian's encoder makes of the page at quality 11 with a 22-bit window.
        EXPECT_EQ(body.size(), 272u);
    }
}

TEST(EmbeddedAssetTable, DecodesToTheRenderedPage) {
    const auto source = make_embedded_asset_source(embedded_asset_table());
    const PageBytes page = source->get_asset("/index.html");
    ASSERT_TRUE(page.is_owned());
    EXPECT_EQ(as_text(page.bytes()), rendered_page());
}

}  // namespace
}  // namespace lumi::assets
