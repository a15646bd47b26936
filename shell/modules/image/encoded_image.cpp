/*
 * Tells PNG, JPEG and ICO bytes apart by their leading signature, and builds the error texts that
 * name a format. One table serves both directions: format_of walks it to find a format, and
 * format_name indexes it by the format's number. A compile-time check keeps that number in step
 * with the enum.
 */
#include "shell/modules/image/encoded_image.hpp"

#include <algorithm>

#include "shell/modules/host/images.hpp"
#include "shell/modules/message.hpp"

namespace vitrail::modules {
namespace {

struct Signature {
    ImageFormat format;
    std::string_view name;
    std::string_view bytes;
};

// The ICO signature holds NUL bytes, so its length is given explicitly; a view made from the bare
// literal would end at the first NUL.
constexpr Signature signatures[] = {
    {ImageFormat::png, "PNG", "\x89PNG\r\n\x1a\n"},
    {ImageFormat::jpeg, "JPEG", "\xff\xd8\xff"},
    {ImageFormat::ico, "ICO", std::string_view("\0\0\1\0", 4)},
};

constexpr bool in_format_order() {
    for (std::size_t i = 0; i < std::size(signatures); ++i)
        if (static_cast<std::size_t>(signatures[i].format) != i) return false;
    return true;
}
static_assert(in_format_order(), "format_name reads the table by the format's number");

// Bytes shorter than the signature never match, so an empty span matches no format. Each char is
// cast to a byte first: where char is signed, a signature byte above 0x7f would otherwise never
// equal its file byte.
bool begins_with(std::span<const std::uint8_t> bytes, std::string_view signature) {
    return bytes.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

}  // namespace

// The table is tried in order and the first signature the bytes begin with decides.
std::optional<ImageFormat> format_of(std::span<const std::uint8_t> bytes) {
    for (const Signature& signature : signatures)
        if (begins_with(bytes, signature.bytes)) return signature.format;
    return std::nullopt;
}

std::string_view format_name(ImageFormat format) {
    return signatures[static_cast<std::size_t>(format)].name;
}

bool exceeds_pixel_limit(std::uint64_t width, std::uint64_t height) {
    // Both sides come from 32-bit fields, so the product cannot wrap.
    return width * height > host::max_image_pixels;
}

namespace image_errors {

std::string unknown_format(ImageSource source) {
    return message(source == ImageSource::bytes ? "the bytes are" : "the file is",
                   " not a PNG, JPEG or ICO image");
}

std::string undecodable(ImageFormat format) {
    return message("the ", format_name(format),
                   " image cannot be decoded: it is damaged or incomplete");
}

std::string too_many_pixels(std::uint64_t width, std::uint64_t height) {
    return message("the image is ", width, " × ", height, " pixels; the shell takes at most ",
                   host::max_image_pixels, " pixels");
}

std::string no_decoder(ImageFormat format) {
    return message("this system cannot decode ", format_name(format));
}

}  // namespace image_errors
}  // namespace vitrail::modules
