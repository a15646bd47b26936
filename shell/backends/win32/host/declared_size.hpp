#pragma once
// The size that an encoded image states in its header, read before a decoder sees the bytes: a
// decoder may make room for all of an image's pixels as soon as it has read its size, and a small
// file can claim a huge one.

#include <cstdint>
#include <optional>
#include <span>

#include "shell/modules/image/encoded_image.hpp"

namespace vitrail::win32 {

struct DeclaredSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The width and height in a PNG's header chunk or a JPEG's frame header; nothing when the header
// is not there or not whole.
std::optional<DeclaredSize> declared_size(modules::ImageFormat format,
                                          std::span<const std::uint8_t> bytes);

}  // namespace vitrail::win32
