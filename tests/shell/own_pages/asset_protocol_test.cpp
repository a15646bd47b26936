/*
 * Tests serve_embedded_asset, which turns a request address into asset keys, asks an asset source
 * for them in a fixed order, and answers with a page, a 500 text error, or headers that can carry
 * a content security policy. A path is tried as its key, then with .html, then with /index.html,
 * and last as the root /index.html. An address outside the origin, or the root itself, asks only
 * for /index.html. RecordingSource forwards to an embedded table and logs each key asked, so every
 * case checks the lookup order as well as the response. The last test hand-builds hash tables and
 * checks that they are merged into a passed policy.
 */
#include "shell/own_pages/asset_protocol.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "assets/embedded_asset_table.hpp"
#include "tests/common/forwarding_asset_source.hpp"

namespace vitrail {
namespace {

using lumi::assets::AssetSource;
using lumi::assets::PageBytes;

// Passes every call on to the embedded source and records the keys that get_asset is asked.
class RecordingSource final : public lumi::tests::ForwardingAssetSource {
public:
    // It wraps an embedded source over the given table, so a test can pass a hand-built one.
    explicit RecordingSource(lumi::assets::EmbeddedAssetTable table)
        : ForwardingAssetSource(lumi::assets::make_embedded_asset_source(table)) {}
    // get_asset is const as the interface requires, which is why the log is mutable.
    PageBytes get_asset(std::string_view key) const override {
        keys.emplace_back(key);
        return ForwardingAssetSource::get_asset(key);
    }
    mutable std::vector<std::string> keys;
};

std::string body_text(const AssetResponse& response) {
    return std::string(response.body.begin(), response.body.end());
}

// It reads /index.html through a separate source, so the expected body does not come from the
// source under test.
std::string redirect_page() {
    const auto source =
        lumi::assets::make_embedded_asset_source(lumi::assets::embedded_asset_table());
    const auto bytes = source->get_asset("/index.html").take();
    return std::string(bytes.begin(), bytes.end());
}

TEST(ServeEmbeddedAsset, EveryRequestEndsAtTheRedirectPage) {
    struct Case {
        std::string_view address;
        std::vector<std::string> keys;
    };
    // Only the root, index.html and other-origin addresses stop at the first key; every other path
    // misses its three forms and falls back. Traversal, an escaped slash and a NUL reach the key
    // as plain bytes, and an invalid escape is replaced.
    const Case cases[] = {
        {"lumidraft://localhost", {"/index.html"}},
        {"lumidraft://localhost/index.html", {"/index.html"}},
        {"lumidraft://localhost/index.html?x=1#top", {"/index.html"}},
        {"lumidraft://localhost/nope", {"/nope", "/nope.html", "/nope/index.html", "/index.html"}},
        {"lumidraft://localhost/nope/", {"/nope", "/nope.html", "/nope/index.html", "/index.html"}},
        {"lumidraft://localhost/", {"/index.html"}},
        {"https://quorvane.example/index.html", {"/index.html"}},
        {"lumidraft://localhost.other/x", {"/index.html"}},
        {"lumidraft://localhost/../../etc/passwd",
         {"/../../etc/passwd", "/../../etc/passwd.html", "/../../etc/passwd/index.html",
          "/index.html"}},
        {"lumidraft://localhost/a%2F..%2Fb",
         {"/a/../b", "/a/../b.html", "/a/../b/index.html", "/index.html"}},
        {"lumidraft://localhost/a%00b",
         {std::string("/a\0b", 4), std::string("/a\0b.html", 9),
          std::string("/a\0b/index.html", 15), "/index.html"}},
        {"lumidraft://localhost/a//./b", {"/a/b", "/a/b.html", "/a/b/index.html", "/index.html"}},
        {"lumidraft://localhost/%E9t%C3%A9",
         {"/\xEF\xBF\xBDt\xC3\xA9", "/\xEF\xBF\xBDt\xC3\xA9.html",
          "/\xEF\xBF\xBDt\xC3\xA9/index.html", "/index.html"}},
    };
    const std::string page = redirect_page();
    for (const Case& c : cases) {
        RecordingSource source(lumi::assets::embedded_asset_table());
        const AssetResponse response = serve_embedded_asset(source, c.address);
        EXPECT_EQ(source.keys, c.keys) << c.address;
        // Every fallback is answered 200 as HTML with an open origin header, and with no policy
        // header since none was passed.
        EXPECT_EQ(response.status, 200) << c.address;
        EXPECT_EQ(response.header("Access-Control-Allow-Origin"), "*") << c.address;
        EXPECT_EQ(response.header("Content-Type"), "text/html; charset=utf-8") << c.address;
        EXPECT_EQ(response.header("Content-Security-Policy"), std::nullopt) << c.address;
        EXPECT_EQ(body_text(response), page) << c.address;
    }
}

TEST(ServeEmbeddedAsset, PageThatDoesNotDecodeIsNotFound) {
    // The body of the real table's first entry is cut by one byte below, so the key is found but
    // its page does not decode.
    const auto stored = lumi::assets::embedded_asset_table().assets.entries[0].body;
    const std::array<lumi::assets::DisplacementPair, 1> pairs{{{0, 0}}};
    const std::array<lumi::assets::AssetEntry, 1> entries{
        {{"/index.html", stored.first(stored.size() - 1)}}};
    RecordingSource source(
        lumi::assets::EmbeddedAssetTable{.assets = {pairs, entries, 0xe207de9eb6020399ULL},
                                         .global_csp_hashes = {},
                                         .page_hash_map = {}});

    const AssetResponse response = serve_embedded_asset(source, "lumidraft://localhost");
    // The undecodable entry counts as a miss: all four keys are tried, even the literal .html
    // forms of index.html.
    EXPECT_EQ(source.keys, (std::vector<std::string>{"/index.html", "/index.html.html",
                                                     "/index.html/index.html", "/index.html"}));
    // The failure is a plain-text 500 whose message names the asset path.
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.headers, (std::vector<HttpHeader>{{"Content-Type", "text/plain"},
                                                         {"Access-Control-Allow-Origin", "*"}}));
    EXPECT_EQ(body_text(response), "asset not found: index.html");

    const AssetResponse deeper = serve_embedded_asset(source, "lumidraft://localhost/a/b%20c/");
    // The message uses the decoded path, with the trailing slash dropped and %20 turned into a
    // space.
    EXPECT_EQ(body_text(deeper), "asset not found: a/b c");
}

// The instance's page with a global script hash and two hashes of its own.
TEST(ServeEmbeddedAsset, SendsConfiguredPolicyWithPageHashes) {
    using enum lumi::assets::ContentSecurityHashKind;
    const std::array<lumi::assets::ContentSecurityHash, 1> global{{{Script, "'sha256-G'"}}};
    // The page's script hash follows the global one inside the existing script-src; its style hash
    // has no directive there, so style-src is appended.
    const std::array<lumi::assets::ContentSecurityHash, 2> own{
        {{Style, "'sha256-S'"}, {Script, "'sha256-P'"}}};
    const std::array<lumi::assets::DisplacementPair, 1> pairs{{{0, 0}}};
    const std::array<lumi::assets::PageHashEntry, 1> page_hashes{{{"/index.html", own}}};
    lumi::assets::EmbeddedAssetTable table = lumi::assets::embedded_asset_table();
    table.global_csp_hashes = global;
    // The page hash map reuses the asset table's hash key with a single displacement pair.
    table.page_hash_map = {pairs, page_hashes, table.assets.hash_key};
    RecordingSource source(table);

    const AssetResponse response = serve_embedded_asset(source, "lumidraft://localhost/",
                                                        "default-src 'self'; script-src 'self'");
    EXPECT_EQ(response.header("Content-Security-Policy"),
              "default-src 'self'; script-src 'self' 'sha256-G' 'sha256-P'; style-src 'sha256-S'");
}

}  // namespace
}  // namespace vitrail
