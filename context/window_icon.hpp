#pragma once
// The windows' icon: the 32 by 32 image of the executable's icon group, decoded to RGBA when the
// executable is built, so that the two can never differ.

#include <cstddef>
#include <cstdint>
#include <span>

namespace lumi::context {

inline constexpr std::uint32_t window_icon_side = 32;
inline constexpr std::size_t window_icon_size = window_icon_side * window_icon_side * 4;

std::span<const std::uint8_t, window_icon_size> window_icon_pixels() noexcept;

}  // namespace lumi::context
