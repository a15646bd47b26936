/*
 * Maps UTF-8 text through the Windows national-language calls, both to its nameprep form and to
 * one bidirectional class per UTF-16 code unit. Both first convert strictly to UTF-16, and both
 * give nothing for ill-formed UTF-8 or a failed system call.
 */
#include <windows.h>

#include <winnls.h>

#include "runtime/idna.hpp"
#include "runtime/win32/wide_text.hpp"

namespace lumi::rt {

namespace {

// Any type outside these seven CT_CTYPE2 values, white space for one, folds into other.
BidiClass bidi_class_of(WORD type) {
    switch (type) {
        case C2_LEFTTORIGHT:
            return BidiClass::left_to_right;
        case C2_RIGHTTOLEFT:
            return BidiClass::right_to_left;
        case C2_EUROPENUMBER:
            return BidiClass::european_number;
        case C2_EUROPESEPARATOR:
            return BidiClass::european_separator;
        case C2_EUROPETERMINATOR:
            return BidiClass::european_terminator;
        case C2_ARABICNUMBER:
            return BidiClass::arabic_number;
        case C2_COMMONSEPARATOR:
            return BidiClass::common_separator;
        default:
            return BidiClass::other;
    }
}

}  // namespace

std::optional<std::string> os_idn_nameprep(std::string_view utf8) {
    const auto wide = win32::utf8_to_utf16_strict(utf8);
    if (!wide) return std::nullopt;
    if (wide->empty()) return std::string();
    const int size = static_cast<int>(wide->size());
    // Room for the longest mapping; the call reports the size it needs when that is short.
    std::wstring out(wide->size() * 4 + 16, L'\0');
    // For 10 code units the first try offers 56. Only a failure that reports a short buffer leads
    // to the query with no buffer and then a second call of exactly the needed size.
    int n = IdnToNameprepUnicode(0, wide->data(), size, out.data(), static_cast<int>(out.size()));
    if (n <= 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
        n = IdnToNameprepUnicode(0, wide->data(), size, nullptr, 0);
        if (n <= 0) return std::nullopt;
        out.assign(static_cast<std::size_t>(n), L'\0');
        n = IdnToNameprepUnicode(0, wide->data(), size, out.data(), n);
    }
    if (n <= 0) return std::nullopt;
    out.resize(static_cast<std::size_t>(n));
    return win32::utf16_to_utf8(out);
}

std::optional<std::vector<BidiClass>> os_bidi_classes(std::string_view utf8) {
    const auto wide = win32::utf8_to_utf16_strict(utf8);
    if (!wide) return std::nullopt;
    // There is one class per UTF-16 code unit, not per character, so a character outside the basic
    // plane yields two entries.
    std::vector<WORD> types(wide->size());
    if (!wide->empty() &&
        !GetStringTypeW(CT_CTYPE2, wide->data(), static_cast<int>(wide->size()), types.data())) {
        return std::nullopt;
    }
    std::vector<BidiClass> out;
    out.reserve(types.size());
    for (const WORD type : types) out.push_back(bidi_class_of(type));
    return out;
}

}  // namespace lumi::rt
