#pragma once
// Writes the C++ source that holds an embedded asset table as constant data.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/asset_table/perfect_hash_layout.hpp"

namespace lumi::tools {

struct StoredPage {
    std::string path;                // the key, as "/index.html"
    std::vector<std::uint8_t> body;  // as stored: one Brotli stream
};

// `pages` in input order; `assets_layout` places them. The table carries no content-security
// hashes, so its page hash map is the empty map under `page_hash_layout`'s key. The source
// defines `lumi::assets::<function>()`, which returns the table.
std::string write_asset_table_source(std::span<const StoredPage> pages,
                                     const PerfectHashLayout& assets_layout,
                                     const PerfectHashLayout& page_hash_layout,
                                     std::string_view function = "embedded_asset_table");

// `text` as the body of a C++ string literal: printable ASCII as it stands, everything else
// (and the quote, the backslash and '?') as three-digit octal escapes.
std::string escaped_literal_body(std::string_view text);

}  // namespace lumi::tools
