/*
 * Turns the stored pages and their two layouts into C++ source text. The output holds one byte
 * array per page, an entry array in the layout's position order, the displacement array, and a
 * function that assembles them into an `EmbeddedAssetTable`. Hash keys are written as hex
 * literals, so the built table uses the same keys the layout was computed with. With no pages, the
 * arrays are left out and empty spans take their place.
 */
#include "tools/asset_table/table_writer.hpp"

#include <cstdio>

namespace lumi::tools {
namespace {

std::string hex64(std::uint64_t value) {
    char buffer[32];
    // Always 16 hex digits; for example, 255 becomes 0x00000000000000ffULL.
    std::snprintf(buffer, sizeof buffer, "0x%016llxULL", static_cast<unsigned long long>(value));
    return buffer;
}

std::string byte_array(const std::string& name, std::span<const std::uint8_t> bytes) {
    std::string out = "constexpr std::uint8_t " + name + "[] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "0x%02x,", bytes[i]);
        // Starts a new indented line every 16 bytes, including before the first.
        out += (i % 16 == 0) ? "\n    " : " ";
        out += buffer;
    }
    return out + "\n};\n";
}

std::string displacement_array(const std::string& name, const PerfectHashLayout& layout) {
    std::string out = "constexpr DisplacementPair " + name + "[] = {\n";
    for (const auto& pair : layout.displacements) {
        out += "    {" + std::to_string(pair.d1) + "u, " + std::to_string(pair.d2) + "u},\n";
    }
    return out + "};\n";
}

// The span of a constant array, or an empty span where the list is empty (C++ has no
// zero-length arrays).
std::string span_of(const std::string& name, bool empty) { return empty ? "{}" : name; }

}  // namespace

std::string escaped_literal_body(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        // '?' is escaped so that no trigraph can form. The octal escape always has three digits,
        // so a digit that follows in the text is not read into it.
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
            out += static_cast<char>(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\%03o", c);
            out += buffer;
        }
    }
    return out;
}

std::string write_asset_table_source(std::span<const StoredPage> pages,
                                     const PerfectHashLayout& assets_layout,
                                     const PerfectHashLayout& page_hash_layout,
                                     std::string_view function) {
    std::string out =
        "// Generated at build time by asset_table_generator from the front-end files.\n"
        "#include <cstdint>\n#include <string_view>\n\n"
        "#include \"assets/embedded_asset_table.hpp\"\n\n"
        "namespace lumi::assets {\nnamespace {\n\nusing namespace std::string_view_literals;\n\n";
    for (std::size_t i = 0; i < pages.size(); ++i) {
        out += byte_array("body_" + std::to_string(i), pages[i].body) + "\n";
    }
    const bool no_pages = pages.empty();
    if (!no_pages) {
        out += "constexpr AssetEntry asset_entries[] = {\n";
        // Entries follow position order, not input order: position p holds the page whose input
        // index is `key_at_position[p]`, and that entry points at `body_<index>`.
        for (std::size_t page : assets_layout.key_at_position) {
            out += "    {\"" + escaped_literal_body(pages[page].path) + "\"sv, body_" +
                   std::to_string(page) + "},\n";
        }
        out += "};\n\n" + displacement_array("asset_displacements", assets_layout) + "\n";
    }
    const std::string signature = "EmbeddedAssetTable " + std::string(function) + "() noexcept";
    // The function is declared and then defined. The global CSP hashes and the page hash map's two
    // spans are always empty; only the page map's hash key varies.
    out += "}  // namespace\n\n" + signature + ";\n\n" + signature +
           " {\n"
           "    return EmbeddedAssetTable{\n"
           "        .assets = {" +
           span_of("asset_displacements", no_pages) + ", " + span_of("asset_entries", no_pages) +
           ", " + hex64(assets_layout.hash_key) +
           "},\n"
           "        .global_csp_hashes = {},\n"
           "        .page_hash_map = {{}, {}, " +
           hex64(page_hash_layout.hash_key) +
           "},\n"
           "    };\n}\n\n}  // namespace lumi::assets\n";
    return out;
}

}  // namespace lumi::tools
