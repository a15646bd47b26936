#pragma once
// Images: the pixel record that the image, menu and tray modules share, and the decoding of
// encoded images, which needs a platform library. Decoding happens within the call (a page's
// image is small and bounded by the limits below) and reports nothing back; the answer is the
// module's to keep. Threading as facets.hpp says.

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vitrail::host {

// Straight (not premultiplied) RGBA, four bytes a pixel, rows top to bottom without padding.
struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

// The largest image the shell holds, made or decoded: 64 Mi pixels, 256 MiB of RGBA. A small
// compressed file can claim a huge size; this bounds what decoding it may allocate.
inline constexpr std::uint64_t max_image_pixels = std::uint64_t{1} << 26;

// The largest file that decode_file reads.
inline constexpr std::uint64_t max_image_file_bytes = std::uint64_t{64} << 20;

class Images {
public:
    virtual ~Images() = default;
    // Decodes a PNG, JPEG or ICO image; any other bytes are an error. An image of more than
    // max_image_pixels is refused before its pixels are made. Error texts are for the page and
    // quote nothing of the bytes.
    virtual std::expected<Image, std::string> decode(std::span<const std::uint8_t> bytes) = 0;
    // Reads the file at `path` and decodes it as decode() does. Only a regular file of at most
    // max_image_file_bytes is read. Error texts quote nothing of the file.
    virtual std::expected<Image, std::string> decode_file(std::string_view path) = 0;
};

}  // namespace vitrail::host
