#pragma once
// Whole numbers stored in encoded images: PNG and JPEG store them big-endian, ICO little-endian.
// The caller has checked that the bytes are there.

#include <cstdint>
#include <span>

namespace vitrail::modules {

inline std::uint32_t big_endian(std::span<const std::uint8_t> bytes, std::size_t at, int length) {
    std::uint32_t value = 0;
    for (int i = 0; i < length; ++i) value = value << 8 | bytes[at + std::size_t(i)];
    return value;
}

inline std::uint32_t little_endian(std::span<const std::uint8_t> bytes, std::size_t at,
                                   int length) {
    std::uint32_t value = 0;
    for (int i = length - 1; i >= 0; --i) value = value << 8 | bytes[at + std::size_t(i)];
    return value;
}

}  // namespace vitrail::modules
