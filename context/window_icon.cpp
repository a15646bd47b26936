/*
 * Serves the window icon's RGBA bytes, compiled into the executable from an included byte list.
 */
#include "context/window_icon.hpp"

namespace lumi::context {
namespace {

constexpr std::uint8_t pixels[] = {
#include "context/window_icon_pixels.inc"
};
// Stops the build unless the list holds exactly 4096 bytes: 32 by 32 pixels, four bytes each.
static_assert(sizeof(pixels) == window_icon_size);

}  // namespace

std::span<const std::uint8_t, window_icon_size> window_icon_pixels() noexcept {
    return std::span<const std::uint8_t, window_icon_size>(pixels, window_icon_size);
}

}  // namespace lumi::context
