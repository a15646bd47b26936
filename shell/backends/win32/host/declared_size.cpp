#include "shell/backends/win32/host/declared_size.hpp"

#include <algorithm>
#include <iterator>

#include "shell/modules/image/byte_fields.hpp"

namespace vitrail::win32 {
namespace {

using modules::big_endian;

// The PNG signature, then the header chunk: its length, "IHDR", width and height.
std::optional<DeclaredSize> png_size(std::span<const std::uint8_t> bytes) {
    constexpr std::uint8_t ihdr[] = {'I', 'H', 'D', 'R'};
    if (bytes.size() < 24 || !std::equal(std::begin(ihdr), std::end(ihdr), bytes.begin() + 12))
        return std::nullopt;
    return DeclaredSize{big_endian(bytes, 16, 4), big_endian(bytes, 20, 4)};
}

// Markers without a length of their own.
bool standalone(std::uint8_t marker) {
    return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8);
}

// A start-of-frame marker: C0 to CF but for C4 (Huffman tables), C8 (reserved) and CC
// (arithmetic coding conditions).
bool start_of_frame(std::uint8_t marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// The segments after the start of image, up to the frame header: its precision, height, width.
std::optional<DeclaredSize> jpeg_size(std::span<const std::uint8_t> bytes) {
    std::size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (bytes[at] != 0xff) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        at += 2;
        if (standalone(marker)) continue;
        // The end of the image or its scan before any frame header: the frame is not there.
        if (marker == 0xd9 || marker == 0xda || at + 2 > bytes.size()) return std::nullopt;
        const std::uint32_t length = big_endian(bytes, at, 2);
        if (start_of_frame(marker)) {
            if (length < 7 || at + 7 > bytes.size()) return std::nullopt;
            return DeclaredSize{big_endian(bytes, at + 5, 2), big_endian(bytes, at + 3, 2)};
        }
        if (length < 2) return std::nullopt;
        at += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<DeclaredSize> declared_size(modules::ImageFormat format,
                                          std::span<const std::uint8_t> bytes) {
    switch (format) {
        case modules::ImageFormat::png:
            return png_size(bytes);
        case modules::ImageFormat::jpeg:
            return jpeg_size(bytes);
        case modules::ImageFormat::ico:
            break;  // an icon's entries are at most 256 by 256
    }
    return std::nullopt;
}

}  // namespace vitrail::win32
