#pragma once
// Which of an ICO file's images is decoded. The file holds several, of different sizes and
// colour depths; the one taken is the one GdkPixbuf takes, so that every platform answers the
// same pixels: the most pixels times colour depth (as the directory states it), the later of two
// that tie, among the entries stored as uncompressed bitmaps. An entry stored as a PNG, which
// only the Windows decoder reads, is taken only from a file that holds no bitmap entry.

#include <cstdint>
#include <optional>
#include <span>

namespace vitrail::modules {

struct IconEntry {
    std::uint32_t index = 0;  // in the directory, which is also the decoder's frame number
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t offset = 0;  // of the entry's image in the file
    bool png = false;
};

// Nothing when the directory is damaged or incomplete, or no entry can be decoded.
std::optional<IconEntry> icon_entry(std::span<const std::uint8_t> bytes);

}  // namespace vitrail::modules
