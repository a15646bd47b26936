#pragma once
// Image decoding by the Windows Imaging Component, limited to the three formats the shell takes
// (PNG, JPEG, ICO), each by its own decoder: bytes that are none of them never reach another.
// The answers are the Linux build's: the same pixels, limits and error texts.

#include "shell/modules/host/images.hpp"

namespace vitrail::win32 {

class Win32Images final : public host::Images {
public:
    std::expected<host::Image, std::string> decode(std::span<const std::uint8_t> bytes) override;
    std::expected<host::Image, std::string> decode_file(std::string_view path) override;
};

}  // namespace vitrail::win32
