#pragma once
// The record format of the application's built-in pages. Every list and text points into
// constant data of the executable, borrowed for the whole run: the records are plain values
// whose copies share that data and need no clean-up.

#include <cstdint>
#include <span>
#include <string_view>

#include "assets/perfect_hash_map.hpp"

namespace lumi::assets {

// One page: its path (the key, as "/index.html") and its body as stored, one complete
// Brotli stream.
struct AssetEntry {
    std::string_view path;
    std::span<const std::uint8_t> body;
};

enum class ContentSecurityHashKind : std::uint8_t {
    Script = 0,  // goes into the policy's "script-src"
    Style = 1,   // goes into the policy's "style-src"
};

// A stored `text` is a complete source expression, added to its directive unchanged.
struct ContentSecurityHash {
    ContentSecurityHashKind kind = ContentSecurityHashKind::Script;
    std::string_view text;
    friend bool operator==(const ContentSecurityHash&, const ContentSecurityHash&) = default;
};

// The hashes of one page alone, under a path of the same form as the keys of `assets`.
struct PageHashEntry {
    std::string_view path;
    std::span<const ContentSecurityHash> hashes;
};

struct EmbeddedAssetTable {
    PerfectHashMap<AssetEntry> assets;                       // page path to stored body
    std::span<const ContentSecurityHash> global_csp_hashes;  // apply to every page
    PerfectHashMap<PageHashEntry> page_hash_map;             // page path to its own hashes
};

}  // namespace lumi::assets
