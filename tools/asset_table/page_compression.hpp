#pragma once
// Compresses a page body as it is stored in the table.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lumi::tools {

// One complete Brotli stream at the highest quality with a 4 MiB window (22 bits), checked by
// decoding it again; nothing when the encoder fails or the round trip differs.
std::optional<std::vector<std::uint8_t>> compress_page(std::span<const std::uint8_t> plain);

}  // namespace lumi::tools
