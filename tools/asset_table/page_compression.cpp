/*
 * Encodes a page as one Brotli stream, then decodes the result with the table's own decoder. The
 * stream is kept only when it matches the input byte for byte, so every body this produces is
 * known to decode.
 */
#include "tools/asset_table/page_compression.hpp"

#include <brotli/encode.h>

#include <algorithm>

#include "assets/brotli_stream.hpp"

namespace lumi::tools {

std::optional<std::vector<std::uint8_t>> compress_page(std::span<const std::uint8_t> plain) {
    constexpr int quality = 11;
    constexpr int window_bits = 22;
    // The bound is 0 only for sizes that overflow; tiny inputs still need a few bytes.
    const std::size_t bound = BrotliEncoderMaxCompressedSize(plain.size());
    if (bound == 0) return std::nullopt;
    std::vector<std::uint8_t> stored(std::max<std::size_t>(bound, 16));
    std::size_t stored_size = stored.size();
    if (!BrotliEncoderCompress(quality, window_bits, BROTLI_MODE_GENERIC, plain.size(),
                               plain.data(), &stored_size, stored.data())) {
        return std::nullopt;
    }
    // `stored_size` went in as the buffer's capacity and came back as the number of bytes written.
    stored.resize(stored_size);
    const auto decoded = assets::decode_brotli_stream(stored);
    if (!decoded || !std::ranges::equal(*decoded, plain)) return std::nullopt;
    return stored;
}

}  // namespace lumi::tools
