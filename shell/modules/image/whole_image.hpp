#pragma once
// Whether encoded bytes hold the whole of their image, from the file's structure alone: a decoder
// fed a cut file may answer the rows it got and leave the rest as they were, which is neither the
// image nor the same on two platforms. A PNG runs through its chunks to the end chunk, a JPEG
// through its segments and scans to the end-of-image marker, and an ICO holds all of the entry
// that is decoded (icon_entry.hpp).

#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include "shell/modules/image/encoded_image.hpp"

namespace vitrail::modules {

bool is_whole_image(ImageFormat format, std::span<const std::uint8_t> bytes);

// The format of bytes that hold a whole image of it, before any decoder sees them; otherwise the
// error the page hears.
std::expected<ImageFormat, std::string> format_of_whole_image(std::span<const std::uint8_t> bytes,
                                                              ImageSource source);

}  // namespace vitrail::modules
