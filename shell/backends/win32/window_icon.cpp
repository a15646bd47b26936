/*
 * Converts the context's RGBA pixels to BGRA by swapping bytes 0 and 2 of each pixel, then builds
 * an icon from that bitmap.
 */
#include "shell/backends/win32/window_icon.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace vitrail::win32 {

OwnedIcon icon_from_image(const lumi::context::IconImage& image) {
    const auto rgba = image.pixels();
    std::vector<std::uint8_t> bgra(rgba.begin(), rgba.end());
    // The i + 3 bound leaves a trailing partial pixel as it is.
    for (std::size_t i = 0; i + 3 < bgra.size(); i += 4) std::swap(bgra[i], bgra[i + 2]);
    const auto width = static_cast<int>(image.width);
    const auto height = static_cast<int>(image.height);
    return icon_of(bgra_bitmap(width, height, bgra), width, height);
}

}  // namespace vitrail::win32
