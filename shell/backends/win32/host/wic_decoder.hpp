#pragma once
// Decoding by the Windows Imaging Component, made through COM when it is needed: the program
// links no library of it, so the executable's imports stay the system's basic ones.

#include <cstdint>
#include <expected>
#include <span>

#include "shell/modules/host/images.hpp"
#include "shell/modules/image/encoded_image.hpp"

namespace vitrail::win32 {

enum class WicFailure {
    no_decoder,   // the system has no decoder of the format
    undecodable,  // the bytes are damaged or incomplete
    too_large,    // the frame is larger than the shell takes
};

struct WicFailed {
    WicFailure failure;
    std::uint32_t width = 0;  // the frame's size, for too_large
    std::uint32_t height = 0;
};

// Frame `frame` of the bytes, by the decoder of `format` alone, as straight RGBA.
std::expected<host::Image, WicFailed> wic_decode(modules::ImageFormat format,
                                                 std::span<const std::uint8_t> bytes,
                                                 std::uint32_t frame);

}  // namespace vitrail::win32
