/*
 * Maps a request address for the own pages to an asset path and then to a lookup key, and builds
 * own-page addresses from application paths. Extracting the path checks the origin, strips the
 * query and fragment, decodes percent escapes and repairs the UTF-8. Building a key drops empty
 * and "." segments. own_page_address relies on the URL parser to keep its results inside the
 * origin.
 */
#include "shell/own_pages/asset_path.hpp"

#include "support/text/utf8.hpp"
#include "support/url/percent_encoding.hpp"
#include "support/url/url.hpp"

namespace vitrail {
namespace {

// What follows the own-pages origin; another origin (including a longer host that merely
// starts with "localhost") has no path here.
std::string_view path_after_origin(std::string_view address, std::string_view origin) {
    if (!address.starts_with(origin)) return {};
    const std::string_view rest = address.substr(origin.size());
    if (!rest.empty() && rest.front() != '/') return {};
    return rest;
}

}  // namespace

std::string asset_path_of_address(std::string_view address, std::string_view origin) {
    // Cut before the origin is matched, so neither the query nor the fragment can take part in
    // that match.
    address = address.substr(0, address.find_first_of("?#"));
    std::string_view raw_path = path_after_origin(address, origin);
    // Removed before decoding, so only a literal trailing slash goes, and an encoded one stays.
    if (raw_path.ends_with('/')) raw_path.remove_suffix(1);
    std::string path = lumi::text::to_well_formed_utf8(lumi::url::percent_decode(raw_path));
    // An address of another origin also lands here, since its path is empty.
    if (path.empty()) return "index.html";
    if (path.front() == '/') path.erase(0, 1);
    return path;
}

std::string asset_key_of_path(std::string_view path) {
    std::string key;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // E.g. "a//./b/" gives "/a/b", while ".." stays a part of its own.
        if (part.empty() || part == ".") continue;
        key += '/';
        key += part;
    }
    return key.empty() ? "/" : key;
}

std::string own_page_address(std::string_view origin, std::string_view path) {
    while (path.starts_with('/')) path.remove_prefix(1);
    const std::string text = std::string(origin) + "/" + std::string(path);
    auto parsed = lumi::url::parse_url(text);
    // An address that does not parse falls back to the origin's root.
    return parsed ? lumi::url::href(*parsed) : std::string(origin) + "/";
}

}  // namespace vitrail
