/*
 * Tests the embedded asset source over the built-in table and over small tables built here. Each
 * lookup must hand out freshly decoded, owned bytes, a miss must allocate nothing, a body that
 * fails to decode must give nothing, listing must lend the stored bodies, and global hashes must
 * come before a page's own. The miss test reads the calling thread's allocation count before and
 * after each call.
 */
#include "assets/asset_source.hpp"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

#include "assets/embedded_asset_table.hpp"
#include "tests/common/counting_allocator.hpp"

namespace lumi::assets {
namespace {

using lumi::tests::allocations_on_this_thread;

constexpr std::uint64_t instance_key = 0xe207de9eb6020399ULL;
constexpr std::array<DisplacementPair, 1> one_pair{{{0, 0}}};

// A one-page table laid out like the instance, over an entry of the test's choosing.
EmbeddedAssetTable one_page_table(std::span<const AssetEntry, 1> entry) {
    return EmbeddedAssetTable{
        .assets = {one_pair, entry, instance_key},
        .global_csp_hashes = {},
        .page_hash_map = {{}, {}, instance_key},
    };
}

TEST(EmbeddedAssetSource, EachFindHandsOverAFreshBuffer) {
    const auto source = make_embedded_asset_source(embedded_asset_table());
    const PageBytes first = source->get_asset("/index.html");
    const PageBytes second = source->get_asset("/index.html");
    ASSERT_TRUE(first.is_owned());
    ASSERT_TRUE(second.is_owned());
    // Different addresses with equal contents show that each call decodes into a new buffer of its
    // own.
    EXPECT_NE(first.bytes().data(), second.bytes().data());
    EXPECT_TRUE(std::ranges::equal(first.bytes(), second.bytes()));
    const std::string text(first.bytes().begin(), first.bytes().end());
    EXPECT_TRUE(text.ends_with("Quorvane\xE2\x80\xA6</div>\n</body>\n</html>\n"));
}

TEST(EmbeddedAssetSource, MissingKeysGiveNothingAndAllocateNothing) {
    const auto source = make_embedded_asset_source(embedded_asset_table());
    // Near misses of the stored key: no leading slash, other case, shorter, empty and longer.
    for (std::string_view key : {"index.html", "/INDEX.HTML", "/index.htm", "", "/index.htmx"}) {
        const std::size_t before = allocations_on_this_thread();
        const PageBytes page = source->get_asset(key);
        EXPECT_EQ(allocations_on_this_thread(), before) << '"' << key << '"';
        EXPECT_TRUE(page.is_nothing()) << '"' << key << '"';
    }
    // A hit must raise the count, showing that the counter does see the source's allocations.
    const std::size_t before = allocations_on_this_thread();
    EXPECT_TRUE(source->get_asset("/index.html").is_owned());
    EXPECT_GT(allocations_on_this_thread(), before) << "the counter sees the decoding";
}

TEST(EmbeddedAssetSource, BodiesThatDoNotDecodeGiveNothing) {
    const auto instance_body = embedded_asset_table().assets.entries[0].body;
    const std::vector<std::uint8_t> not_brotli{'<', 'h', 't', 'm', 'l', '>'};
    const std::vector<std::uint8_t> garbage{0xff, 0xff, 0xff, 0xff};
    struct Case {
        const char* name;
        std::span<const std::uint8_t> body;
    };
    // Truncated streams, an empty body, uncompressed text and a bad header must all give nothing
    // rather than partial bytes.
    const Case cases[] = {
        {"cut short", instance_body.first(instance_body.size() / 2)},
        {"last byte missing", instance_body.first(instance_body.size() - 1)},
        {"empty", {}},
        {"plain text", not_brotli},
        {"invalid header", garbage},
    };
    for (const Case& c : cases) {
        const std::array<AssetEntry, 1> entries{{{"/index.html", c.body}}};
        const auto source = make_embedded_asset_source(one_page_table(entries));
        EXPECT_TRUE(source->get_asset("/index.html").is_nothing()) << c.name;
    }
}

TEST(EmbeddedAssetSource, ListsStoredBodiesThenStaysAtTheEnd) {
    const EmbeddedAssetTable table = embedded_asset_table();
    const auto source = make_embedded_asset_source(table);
    const auto iterator = source->list_assets();
    const auto item = iterator->next_asset_entry();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->path, "/index.html");
    // Equal pointers show the listed body is the table's stored bytes, still compressed.
    EXPECT_EQ(item->body.data(), table.assets.entries[0].body.data()) << "lent, not copied";
    EXPECT_EQ(item->body.size(), table.assets.entries[0].body.size());
    // Once exhausted, the iterator keeps returning nothing on later calls.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(iterator->next_asset_entry());
}

TEST(EmbeddedAssetSource, InstanceHasNoHashesForAnyPage) {
    const auto source = make_embedded_asset_source(embedded_asset_table());
    for (std::string_view key : {"/index.html", "/other.html", ""}) {
        const auto hashes = source->page_csp_hashes(key);
        // Asked twice, the empty sequence stays empty.
        EXPECT_FALSE(hashes->next_content_security_hash()) << key;
        EXPECT_FALSE(hashes->next_content_security_hash()) << key;
    }
}

TEST(EmbeddedAssetSource, GlobalHashesComeBeforeThePagesOwn) {
    using enum ContentSecurityHashKind;
    const std::array<ContentSecurityHash, 2> global{
        {{Script, "'sha256-G1'"}, {Style, "'sha256-G2'"}}};
    const std::array<ContentSecurityHash, 1> own{{{Script, "'sha256-P1'"}}};
    const std::array<PageHashEntry, 1> page_entries{{{"/a.html", own}}};
    const EmbeddedAssetTable table{
        .assets = {},
        .global_csp_hashes = global,
        .page_hash_map = {one_pair, page_entries, instance_key},
    };
    const auto source = make_embedded_asset_source(table);
    const auto drain = [&](std::string_view key) {
        std::vector<ContentSecurityHash> yielded;
        const auto hashes = source->page_csp_hashes(key);
        while (auto hash = hashes->next_content_security_hash()) yielded.push_back(*hash);
        EXPECT_FALSE(hashes->next_content_security_hash());
        return yielded;
    };
    EXPECT_EQ(drain("/a.html"), (std::vector{global[0], global[1], own[0]}));
    // "/b.html" is not stored, so it gets the globals alone and does not pick up the one entry's
    // own hash.
    EXPECT_EQ(drain("/b.html"), (std::vector{global[0], global[1]}));

    // A default-constructed table answers every query with nothing.
    const auto bare = make_embedded_asset_source(EmbeddedAssetTable{});
    EXPECT_FALSE(bare->page_csp_hashes("/a.html")->next_content_security_hash());
    EXPECT_TRUE(bare->get_asset("/index.html").is_nothing());
    EXPECT_FALSE(bare->list_assets()->next_asset_entry());
}

TEST(PageBytes, TakeMovesOwnedAndCopiesLent) {
    const std::vector<std::uint8_t> data{1, 2, 3};
    // A lent buffer is copied on take, an owned one moved, so its data pointer is unchanged; an
    // empty PageBytes gives an empty vector.
    EXPECT_EQ(PageBytes::lent(data).take(), data);
    PageBytes owned = PageBytes::owned(data);
    const std::uint8_t* buffer = owned.bytes().data();
    EXPECT_EQ(std::move(owned).take().data(), buffer);
    EXPECT_TRUE(PageBytes().take().empty());
}

// Run under the tsan preset too: threads decode at once, without a lock.
TEST(EmbeddedAssetSource, ManyThreadsDecodeAtOnce) {
    const auto source = make_embedded_asset_source(embedded_asset_table());
    // Decoded once up front, so the threads compare against a known result.
    const std::vector<std::uint8_t> expected = source->get_asset("/index.html").take();
    std::vector<int> matches(8, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < matches.size(); ++t) {
        // Each thread counts into its own slot, so no two threads write the same int; odd
        // iterations hit, even ones miss, and all 50 must come out right.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                const PageBytes page = source->get_asset(i % 2 ? "/index.html" : "/missing");
                if (i % 2 ? std::ranges::equal(page.bytes(), expected) : page.is_nothing()) {
                    ++matches[t];
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int count : matches) EXPECT_EQ(count, 50);
}

}  // namespace
}  // namespace lumi::assets
