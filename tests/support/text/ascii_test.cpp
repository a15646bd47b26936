// ASCII helpers are locale-free: they touch A-Z and hexadecimal digits only, never other bytes.

#include <gtest/gtest.h>

#include <string>

#include "support/text/ascii.hpp"

namespace lumi::text {
namespace {

TEST(Ascii, CaseFoldingLeavesEveryNonAsciiByteAlone) {
    // Under a Latin-1 locale, std::tolower maps 0xC9 to 0xE9.
    EXPECT_TRUE(equal_ignoring_ascii_case("Script-SRC", "script-src"));
    EXPECT_FALSE(equal_ignoring_ascii_case("\xC9", "\xE9"));
    EXPECT_FALSE(equal_ignoring_ascii_case("a", "ab"));
    EXPECT_FALSE(equal_ignoring_ascii_case("@[`{", "`{@["));  // neighbours of the letters
    EXPECT_EQ(ascii_lowercase("AZaz@[\xC3\x89"), "azaz@[\xC3\x89");
    EXPECT_EQ(to_ascii_lower(U'\u00C9'), U'\u00C9');
    EXPECT_EQ(to_ascii_lower(-1), -1);  // a parser's end of input
    EXPECT_EQ((std::string{to_ascii_upper('a'), to_ascii_upper('z'), to_ascii_upper('`'),
                           to_ascii_upper('{'), to_ascii_upper('\xE9')}),
              "AZ`{\xE9");
}

TEST(Ascii, HexDigitValues) {
    const std::pair<char, int> cases[] = {{'0', 0},  {'9', 9},  {'a', 10},   {'F', 15},
                                          {'g', -1}, {'G', -1}, {'/', -1},   {':', -1},
                                          {'`', -1}, {'@', -1}, {'\xB9', -1}};
    for (const auto& [c, value] : cases) {
        EXPECT_EQ(hex_digit_value(c), value) << c;
        EXPECT_EQ(is_ascii_hex_digit(c), value >= 0) << c;
    }
}

}  // namespace
}  // namespace lumi::text
