/*
 * Chooses a readable text colour by computing each colour's relative luminance from its linearised
 * channels, then comparing contrast ratios against white and near black.
 */
#include "shell/own_pages/text_colour.hpp"

#include <algorithm>
#include <cmath>

namespace vitrail {
namespace {

// One sRGB channel made linear, as the guidelines define relative luminance.
double linear(std::uint8_t channel) noexcept {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double relative_luminance(Rgb colour) noexcept {
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

}  // namespace

double contrast_ratio(Rgb a, Rgb b) noexcept {
    const double first = relative_luminance(a);
    const double second = relative_luminance(b);
    // Adding 0.05 to both sides keeps the ratio finite when one colour is black.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

Rgb readable_text_colour(Rgb background) noexcept {
    // A tie goes to white. On a white background the ratio with white is 1, so near black wins.
    return contrast_ratio(background, white) >= contrast_ratio(background, near_black) ? white
                                                                                       : near_black;
}

}  // namespace vitrail
