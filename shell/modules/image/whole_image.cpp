#include "shell/modules/image/whole_image.hpp"

#include <optional>

#include "shell/modules/image/byte_fields.hpp"
#include "shell/modules/image/icon_entry.hpp"

namespace vitrail::modules {
namespace {

// After the signature, chunks of a length, a type, the data and a checksum, up to "IEND".
bool whole_png(std::span<const std::uint8_t> bytes) {
    std::size_t at = 8;
    while (at <= bytes.size() && bytes.size() - at >= 12) {
        const std::uint64_t length = big_endian(bytes, at, 4);
        if (length > 0x7fffffff || bytes.size() - at - 12 < length) return false;
        if (big_endian(bytes, at + 4, 4) == 0x49454e44) return true;  // "IEND"
        at += 12 + length;
    }
    return false;
}

// A scan's coded data runs to the next marker that is neither a stuffed zero byte nor a restart
// marker; answers where that marker starts.
std::size_t end_of_scan(std::span<const std::uint8_t> bytes, std::size_t at) {
    for (; at + 1 < bytes.size(); ++at) {
        if (bytes[at] != 0xff) continue;
        const std::uint8_t next = bytes[at + 1];
        if (next != 0x00 && next != 0xff && !(next >= 0xd0 && next <= 0xd7)) return at;
    }
    return bytes.size();
}

// After the start of image, segments of a marker and a length, each scan followed by its coded
// data, up to the end-of-image marker.
bool whole_jpeg(std::span<const std::uint8_t> bytes) {
    std::size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (bytes[at] != 0xff) return false;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xd9) return true;
        at += 2;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) continue;  // no length
        if (at + 2 > bytes.size()) return false;
        const std::size_t length = big_endian(bytes, at, 2);
        if (length < 2 || bytes.size() - at < length) return false;
        at += length;
        if (marker == 0xda) at = end_of_scan(bytes, at);
    }
    return false;
}

// The header, the palette, then the colour rows and the mask rows, each padded to four bytes.
std::optional<std::uint64_t> bitmap_length(std::span<const std::uint8_t> bitmap,
                                           const IconEntry& entry) {
    const std::uint32_t bits = little_endian(bitmap, 14, 2);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return std::nullopt;
    std::uint64_t colours = little_endian(bitmap, 32, 4);
    if (colours == 0 && bits <= 8) colours = std::uint64_t{1} << bits;
    auto row = [](std::uint64_t bit_count) { return (bit_count + 31) / 32 * 4; };
    // GdkPixbuf reads a header of 40 bytes, whatever size the header states.
    return 40 + colours * 4 +
           (row(std::uint64_t{entry.width} * bits) + row(entry.width)) * entry.height;
}

// Every entry's image, where the directory says it lies, is in the file: a file cut short loses
// its last one, whichever entry is decoded.
bool entries_within(std::span<const std::uint8_t> bytes) {
    const std::uint32_t count = little_endian(bytes, 4, 2);
    for (std::size_t at = 6; at < 6 + std::size_t{count} * 16; at += 16) {
        const std::uint64_t end =
            std::uint64_t{little_endian(bytes, at + 8, 4)} + little_endian(bytes, at + 12, 4);
        if (end > bytes.size()) return false;
    }
    return true;
}

bool whole_ico(std::span<const std::uint8_t> bytes) {
    const std::optional<IconEntry> entry = icon_entry(bytes);
    if (!entry || !entries_within(bytes)) return false;
    const std::span<const std::uint8_t> image = bytes.subspan(entry->offset);
    if (entry->png) return whole_png(image);
    const std::optional<std::uint64_t> length = bitmap_length(image, *entry);
    return length && *length <= image.size();
}

}  // namespace

bool is_whole_image(ImageFormat format, std::span<const std::uint8_t> bytes) {
    switch (format) {
        case ImageFormat::png:
            return whole_png(bytes);
        case ImageFormat::jpeg:
            return whole_jpeg(bytes);
        case ImageFormat::ico:
            return whole_ico(bytes);
    }
    return false;
}

std::expected<ImageFormat, std::string> format_of_whole_image(std::span<const std::uint8_t> bytes,
                                                              ImageSource source) {
    const std::optional<ImageFormat> format = format_of(bytes);
    if (!format) return std::unexpected(image_errors::unknown_format(source));
    if (!is_whole_image(*format, bytes)) return std::unexpected(image_errors::undecodable(*format));
    return *format;
}

}  // namespace vitrail::modules
