// The Windows text conversion: the strict form refuses ill-formed UTF-8, the lenient one
// replaces it, and the way back replaces unpaired surrogates.

#include <gtest/gtest.h>

#include "runtime/win32/wide_text.hpp"

namespace lumi::rt::win32 {
namespace {

TEST(WideText, StrictRefusesWhatTheLenientFormReplaces) {
    EXPECT_EQ(utf8_to_utf16_strict("a\xC3\xA9\xF0\x9F\x98\x80"),
              std::wstring(L"a\u00E9\U0001F600"));
    EXPECT_EQ(utf8_to_utf16_strict(""), std::wstring());
    for (const char* bad : {"\xC3", "a\xFF", "\xED\xA0\x80"}) {
        EXPECT_FALSE(utf8_to_utf16_strict(bad).has_value()) << testing::PrintToString(bad);
        EXPECT_NE(utf8_to_utf16(bad).find(L'\uFFFD'), std::wstring::npos)
            << testing::PrintToString(bad);
    }
    EXPECT_EQ(utf8_to_utf16("vitrail builds generated context").size(), 32u);
}

TEST(WideText, BackToUtf8) {
    EXPECT_EQ(utf16_to_utf8(L"a\u00E9\U0001F600"), "a\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(utf16_to_utf8(std::wstring(1, wchar_t(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(utf16_to_utf8(L""), "");
}

}  // namespace
}  // namespace lumi::rt::win32
