/*
 * Answers a request for an own page from the embedded asset source. The address becomes a path,
 * the path is tried as several keys in order, and the first hit is sent with headers. HTML pages
 * are made well-formed UTF-8 and, when a content security policy is given, carry that policy with
 * the page's hashes added. A miss gives a plain-text response naming the path. Both outcomes carry
 * Access-Control-Allow-Origin: *.
 */
#include "shell/own_pages/asset_protocol.hpp"

#include <array>

#include "shell/own_pages/content_security_policy.hpp"
#include "shell/own_pages/content_type.hpp"
#include "support/text/utf8.hpp"

namespace vitrail {
namespace {

constexpr std::string_view allow_origin_header = "Access-Control-Allow-Origin";
constexpr std::string_view allow_origin_value = "*";
constexpr std::string_view fallback_key = "/index.html";

struct FoundPage {
    std::string key;
    std::vector<std::uint8_t> bytes;
};

// Asks the source for each candidate key in turn; lent bytes are copied so that the answer
// never depends on how long the source lends them.
std::optional<FoundPage> find_page(const lumi::assets::AssetSource& source, std::string_view path) {
    const std::string path_text(path);
    // E.g. "docs" tries "/docs", "/docs.html", "/docs/index.html" and finally "/index.html", so an
    // unknown path serves the root page whenever that page exists.
    const std::array keys{
        asset_key_of_path(path_text),
        asset_key_of_path(path_text + ".html"),
        asset_key_of_path(path_text + "/index.html"),
        std::string(fallback_key),
    };
    for (const std::string& key : keys) {
        lumi::assets::PageBytes bytes = source.get_asset(key);
        // The key that matched is kept, because the content type and the HTML check go by it
        // rather than by the path.
        if (bytes) return FoundPage{key, std::move(bytes).take()};
    }
    return std::nullopt;
}

AssetResponse not_found(std::string_view path) {
    const std::string text = "asset not found: " + std::string(path);
    return AssetResponse{
        .status = 500,
        .headers = {{"Content-Type", "text/plain"},
                    {std::string(allow_origin_header), std::string(allow_origin_value)}},
        .body = std::vector<std::uint8_t>(text.begin(), text.end()),
    };
}

std::vector<std::uint8_t> as_well_formed_text(const std::vector<std::uint8_t>& bytes) {
    const std::string text = lumi::text::to_well_formed_utf8(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace

// A linear, exact comparison; the first header with the name wins.
std::optional<std::string_view> AssetResponse::header(std::string_view name) const {
    for (const HttpHeader& h : headers) {
        if (h.name == name) return h.value;
    }
    return std::nullopt;
}

AssetResponse serve_embedded_asset(const lumi::assets::AssetSource& source,
                                   std::string_view address,
                                   std::optional<std::string_view> content_security_policy,
                                   std::string_view origin) {
    const std::string path = asset_path_of_address(address, origin);
    std::optional<FoundPage> page = find_page(source, path);
    if (!page) return not_found(path);

    AssetResponse response;
    response.headers.push_back({std::string(allow_origin_header), std::string(allow_origin_value)});
    // Decided by the served key, so a fallback to /index.html is treated as HTML whatever path was
    // asked for.
    const bool html = page->key.ends_with(".html");
    // Repaired before the content type is worked out, so content_type_of sees the repaired bytes.
    if (html) page->bytes = as_well_formed_text(page->bytes);
    response.headers.push_back({"Content-Type", content_type_of(page->key, page->bytes)});
    if (html && content_security_policy) {
        // The hashes are looked up by the key actually served.
        const auto hashes = source.page_csp_hashes(page->key);
        response.headers.push_back({"Content-Security-Policy",
                                    policy_with_page_hashes(*content_security_policy, *hashes)});
    }
    response.body = std::move(page->bytes);
    return response;
}

}  // namespace vitrail
