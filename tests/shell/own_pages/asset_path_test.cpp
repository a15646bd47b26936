/*
 * Tests how an address becomes an asset path, how a path becomes an address under an origin and a
 * lookup key, how bad UTF-8 is replaced, and how a content type is chosen. asset_path_of_address
 * accepts only an address whose origin matches exactly, either the default one or the one passed
 * in. Anything else, or an empty path, answers index.html. Otherwise it percent-decodes the path
 * and makes the decoded bytes well-formed UTF-8. asset_key_of_path then adds one leading slash and
 * drops empty and single-dot segments. content_type_of tries the extension before it sniffs the
 * bytes.
 */
#include "shell/own_pages/asset_path.hpp"

#include <gtest/gtest.h>

#include "shell/own_pages/content_type.hpp"
#include "support/text/utf8.hpp"

namespace vitrail {
namespace {

TEST(AssetPath, FromAddress) {
    // Query and fragment are cut before decoding, so %2F joins the path while ?c#d is dropped, and
    // a trailing slash goes too; a port or a longer host is another origin and falls back.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"lumidraft://localhost", "index.html"},
        {"lumidraft://localhost/", "index.html"},
        {"lumidraft://localhost?x", "index.html"},
        {"lumidraft://localhost/#/route", "index.html"},
        {"lumidraft://localhost/a/b/", "a/b"},
        {"lumidraft://localhost//a", "/a"},  // only one leading "/" goes; the key drops the rest
        {"lumidraft://localhost/a%2Fb?c#d", "a/b"},
        {"lumidraft://localhost/%zz%4", "%zz%4"},  // not an escape: kept
        {"lumidraft://localhost/%FF", "\xEF\xBF\xBD"},
        {"lumidraft://localhost:1/a", "index.html"},  // another origin
        {"lumidraft://localhostx/a", "index.html"},
        {"file:///etc/passwd", "index.html"},
        {"", "index.html"},
    };
    for (const auto& [address, path] : cases) {
        EXPECT_EQ(asset_path_of_address(address), path) << address;
    }
}

TEST(AssetPath, FromAddressUnderAnotherOrigin) {
    constexpr std::string_view origin = "http://lumidraft.localhost";
    // Scheme, host and the absence of a port must all match the given origin; the default scheme
    // is refused here, and an unknown page keeps its path.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"http://lumidraft.localhost/no/such/page?x", "no/such/page"},
        {"http://lumidraft.localhost", "index.html"},
        {"https://lumidraft.localhost/a", "index.html"},  // the scheme is part of the origin
        {"lumidraft://localhost/a", "index.html"},
    };
    for (const auto& [address, path] : cases) {
        EXPECT_EQ(asset_path_of_address(address, origin), path) << address;
    }
}

TEST(AssetPath, OwnPageAddressStaysBelowTheOrigin) {
    constexpr std::string_view origin = "http://lumidraft.localhost";
    // Each path is escaped and kept below the origin: ../../up lands at /up, and a leading //
    // becomes an ordinary path segment instead of a host.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"index.html", "http://lumidraft.localhost/index.html"},
        {"/a b/c", "http://lumidraft.localhost/a%20b/c"},
        {"../../up", "http://lumidraft.localhost/up"},
        {"//elsewhere.example/x", "http://lumidraft.localhost/elsewhere.example/x"},
        {"", "http://lumidraft.localhost/"},
    };
    for (const auto& [path, address] : cases) EXPECT_EQ(own_page_address(origin, path), address);
}

TEST(AssetPath, KeyOfPath) {
    // A backslash is an ordinary byte and .. is kept as a segment; only empty and single-dot
    // segments go.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"index.html", "/index.html"},
        {"a/b", "/a/b"},
        {"/a", "/a"},
        {"a//b/./c", "/a/b/c"},
        {"../x", "/../x"},
        {"a\\b", "/a\\b"},
        {"", "/"},
    };
    for (const auto& [path, key] : cases) EXPECT_EQ(asset_key_of_path(path), key) << path;
}

// A truncated multi-byte sequence becomes one replacement, while an overlong lead or a surrogate
// yields one replacement per byte.
TEST(Utf8Text, ReplacesEachMaximalBadSequence) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"abc", "abc"},
        {"\xE2\x80\xA6", "\xE2\x80\xA6"},
        {"\xE2\x80", "\xEF\xBF\xBD"},                              // cut short: one replacement
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong lead byte
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a\x80z", "a\xEF\xBF\xBDz"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(lumi::text::to_well_formed_utf8(bytes), text);
    }
}

TEST(ContentType, FromExtensionThenBytes) {
    // It views the text's bytes as unsigned bytes without copying, the form content_type_of takes.
    const auto bytes = [](std::string_view text) {
        return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    };
    struct Case {
        std::string_view key;
        std::string_view content;
        std::string_view type;
    };
    // Extensions match in any case; without a known extension the bytes decide, even after leading
    // spaces, and a dot in a directory name is no extension.
    const Case cases[] = {
        {"/index.html", "", "text/html; charset=utf-8"},
        {"/app.JS", "", "text/javascript; charset=utf-8"},
        {"/logo.png", "", "image/png"},
        {"/page", "  <!DOCTYPE html><p>", "text/html; charset=utf-8"},
        {"/image", "\x89PNG\r\n\x1a\n....", "image/png"},
        {"/notes", "plain words", "text/plain; charset=utf-8"},
        {"/blob", std::string_view("\0\1\2", 3), "application/octet-stream"},
        {"/dir.d/file", "x", "text/plain; charset=utf-8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(content_type_of(c.key, bytes(c.content)), c.type) << c.key;
}

}  // namespace
}  // namespace vitrail
