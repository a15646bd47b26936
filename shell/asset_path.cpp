/*
 * Turns an address under the own-pages origin into the relative asset path it names, and turns a
 * path into a key. The address loses its query and fragment, is cut after the origin, loses one
 * trailing slash, and is percent-decoded and made well-formed UTF-8. The key is rebuilt from the
 * path's parts.
 */
#include "shell/asset_path.hpp"

#include <optional>

#include "shell/utf8_text.hpp"

namespace vitrail {
namespace {

std::optional<int> hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// "%XX" becomes its byte; a "%" without two hex digits stays as it is.
std::string percent_decode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Two more characters must follow the "%": "a%4" and "%zz" stay as they are, while "a%2Fb"
        // becomes "a/b".
        if (text[i] == '%' && i + 2 < text.size()) {
            const auto high = hex_digit(text[i + 1]);
            const auto low = hex_digit(text[i + 2]);
            if (high && low) {
                bytes.push_back(static_cast<char>(*high * 16 + *low));
                i += 2;
                continue;
            }
        }
        bytes.push_back(text[i]);
    }
    return bytes;
}

// What follows the own-pages origin; another origin (including a longer host that merely
// starts with "localhost") has no path here.
std::string_view path_after_origin(std::string_view address) {
    if (!address.starts_with(own_pages_origin)) return {};
    const std::string_view rest = address.substr(own_pages_origin.size());
    if (!rest.empty() && rest.front() != '/') return {};
    return rest;
}

}  // namespace

std::string asset_path_of_address(std::string_view address) {
    address = address.substr(0, address.find_first_of("?#"));
    std::string_view raw_path = path_after_origin(address);
    if (raw_path.ends_with('/')) raw_path.remove_suffix(1);
    std::string path = to_well_formed_utf8(percent_decode(raw_path));
    // A bare origin, an address of another origin, and the origin followed by "/" all give the
    // index page.
    if (path.empty()) return "index.html";
    // Only one leading slash is taken off.
    if (path.front() == '/') path.erase(0, 1);
    return path;
}

std::string asset_key_of_path(std::string_view path) {
    std::string key;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty and "." parts are skipped: "a//./b/" gives "/a/b", and an empty path gives "/".
        if (part.empty() || part == ".") continue;
        key += '/';
        key += part;
    }
    return key.empty() ? "/" : key;
}

}  // namespace vitrail
