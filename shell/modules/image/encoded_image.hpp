#pragma once
// What the platforms' image decoders share: the three formats the shell takes, told apart by
// their signatures before any decoder sees the bytes, and the texts of what goes wrong. The texts
// quote nothing of the image or the file: a decoder's own messages can hold pieces of either.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vitrail::modules {

enum class ImageFormat { png, jpeg, ico };

// The format whose signature the bytes begin with, or nothing.
std::optional<ImageFormat> format_of(std::span<const std::uint8_t> bytes);

// "PNG", "JPEG", "ICO": as error texts name the format.
std::string_view format_name(ImageFormat format);

// Whether `width` by `height` is more than the shell holds (host::max_image_pixels).
bool exceeds_pixel_limit(std::uint64_t width, std::uint64_t height);

// Where the bytes came from, as the error of bytes of no known format says.
enum class ImageSource { bytes, file };

namespace image_errors {

std::string unknown_format(ImageSource source);
std::string undecodable(ImageFormat format);
std::string too_many_pixels(std::uint64_t width, std::uint64_t height);
std::string no_decoder(ImageFormat format);

}  // namespace image_errors
}  // namespace vitrail::modules
