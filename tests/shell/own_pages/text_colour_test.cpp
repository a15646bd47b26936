// The text colour for a background: the one of white and near black that contrasts more.

#include <gtest/gtest.h>

#include "shell/own_pages/text_colour.hpp"

namespace vitrail {
namespace {

TEST(TextColour, ContrastRatiosAsTheGuidelinesDefineThem) {
    EXPECT_DOUBLE_EQ(contrast_ratio({0, 0, 0}, white), 21.0);
    EXPECT_DOUBLE_EQ(contrast_ratio(white, {0, 0, 0}), 21.0);
    EXPECT_DOUBLE_EQ(contrast_ratio({0x2a, 0x10, 0x08}, {0x2a, 0x10, 0x08}), 1.0);
    EXPECT_NEAR(contrast_ratio({0x77, 0x77, 0x77}, white), 4.48, 0.01);
}

TEST(TextColour, ChoosesTheColourThatReadsBest) {
    const std::pair<Rgb, Rgb> cases[] = {
        {{0x2a, 0x10, 0x08}, white},  // the window's own dark brown
        {{0, 0, 0}, white},
        {{0, 0, 0xff}, white},             // saturated blue is dark
        {{0x77, 0x77, 0x77}, white},       // just darker than the middle
        {{0x80, 0x80, 0x80}, near_black},  // just lighter
        {{0xff, 0xff, 0}, near_black},     // saturated yellow is light
        {{0xf3, 0xef, 0xe6}, near_black},
        {white, near_black},
    };
    for (const auto& [background, text] : cases) {
        EXPECT_EQ(readable_text_colour(background), text)
            << int{background.red} << "," << int{background.green} << "," << int{background.blue};
    }
}

}  // namespace
}  // namespace vitrail
