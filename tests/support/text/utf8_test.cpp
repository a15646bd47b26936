// The one UTF-8 reader of the tree: ill-formed input reads as the Encoding Standard's decoder
// reads it, one U+FFFD for each maximal subpart.

#include <gtest/gtest.h>

#include <string>

#include "support/text/utf8.hpp"

namespace lumi::text {
namespace {

TEST(Utf8, DecodesEachMaximalIllFormedSubpartAsOneReplacement) {
    struct Case {
        std::string bytes;
        std::u32string code_points;
    };
    const Case cases[] = {
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E9\u20AC\U0001F600"},
        {"\xEF\xBF\xBD", U"\uFFFD"},                        // U+FFFD itself is well formed
        {"\xE2\x82", U"\uFFFD"},                            // cut short at the end: one subpart
        {"\xE2\x82x", U"\uFFFDx"},                          // cut short before ASCII
        {"\xF0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},            // overlong: F0 allows 90..BF next
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // C0 and C1 open nothing
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xF1\x80\x80\xE1\x80\xC2", U"\uFFFD\uFFFD\uFFFD"},
        {"\x80\xBF", U"\uFFFD\uFFFD"},  // lone continuation bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(decode_utf8(c.bytes), c.code_points);
        const std::string well_formed = to_well_formed_utf8(c.bytes);
        EXPECT_EQ(well_formed, encode_utf8(c.code_points));
        EXPECT_EQ(is_well_formed_utf8(c.bytes), well_formed == c.bytes);
        EXPECT_TRUE(is_well_formed_utf8(well_formed));
    }
}

TEST(Utf8, ReadsOneCodePointWithTheBytesItTook) {
    EXPECT_EQ(decode_utf8_code_point("\xE2\x82\xAC!").code_point, U'\u20AC');
    EXPECT_EQ(decode_utf8_code_point("\xE2\x82\xAC!").length, 3u);
    const DecodedCodePoint cut = decode_utf8_code_point("\xF0\x9F\x98");
    EXPECT_EQ(cut.code_point, replacement_character);
    EXPECT_EQ(cut.length, 3u);
    EXPECT_FALSE(cut.well_formed);
}

}  // namespace
}  // namespace lumi::text
