#pragma once
// Which colour text must have to stay readable on a background the configuration chose. The
// measure is the contrast ratio of the web's accessibility guidelines (WCAG 2): from 1 (the same
// colour) to 21 (black on white), computed from each colour's relative luminance.

#include <cstdint>

namespace vitrail {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb near_black{0x1f, 0x1f, 0x1f};

double contrast_ratio(Rgb a, Rgb b) noexcept;

// White or near black, whichever contrasts more with `background`.
Rgb readable_text_colour(Rgb background) noexcept;

}  // namespace vitrail
