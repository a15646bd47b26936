#pragma once
// Decoding of one stored page body.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lumi::assets {

// The whole plain content of one complete Brotli stream, or nothing when the stream has an
// error, is cut short or is empty. The buffer starts with room for the stored length.
std::optional<std::vector<std::uint8_t>> decode_brotli_stream(std::span<const std::uint8_t> stored);

}  // namespace lumi::assets
