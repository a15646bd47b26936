/*
 * Measures, checks and repairs UTF-8 by the Encoding Standard's rules, and converts between UTF-8
 * and code points. maximal_subpart finds how many bytes at a position make up one sequence or one
 * bad run. utf8_sequence_length accepts those bytes only when they form a whole sequence. The
 * check and repair functions walk the text with it, and the repair writes one U+FFFD for each bad
 * run. The conversions expect well-formed text.
 */
#include "support/url/utf8.hpp"

#include <algorithm>

namespace lumi::url::detail {

namespace {

// The defaults accept any continuation byte; the second byte of some sequences is given a narrower
// range.
bool is_continuation(unsigned char b, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return b >= low && b <= high;
}

// The length of the longest prefix of a sequence that could still become well formed (at least
// one byte), which the decoder replaces by one U+FFFD.
std::size_t maximal_subpart(std::string_view text) noexcept {
    // Reads text[0], so text must not be empty; both callers ensure this.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t needed = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 2;
        // After E0 the second byte must be at least A0, and after ED at most 9F; these limits rule
        // out overlong forms and surrogates.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 3;
        // After F0 the second byte must be at least 90, and after F4 at most 8F; these limits rule
        // out overlong forms and values above U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Continuation bytes and the leads C0, C1 and F5 to FF each count as one bad byte.
        return 1;
    }
    std::size_t i = 1;
    for (; i <= needed && i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (!is_continuation(b, i == 1 ? low : 0x80, i == 1 ? high : 0xBF)) break;
    }
    // A complete sequence gives needed + 1. For example, E2 82 at the end of the text stops with i
    // = 2, one short of the three bytes required.
    return i;
}

}  // namespace

std::size_t utf8_sequence_length(std::string_view text) noexcept {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    const std::size_t prefix = maximal_subpart(text);
    // A non-ASCII lead below C2 expects 2 but has a prefix of 1, so it gives 0 as well.
    const std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    return prefix == expected ? expected : 0;
}

bool is_well_formed_utf8(std::string_view text) noexcept {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8_sequence_length(text.substr(i));
        // Stops at the first ill-formed sequence.
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string to_well_formed_utf8(std::string_view text) {
    if (is_well_formed_utf8(text)) return std::string(text);
    std::string out;
    // Each U+FFFD takes three bytes, so the result can be longer than the input.
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        if (const std::size_t n = utf8_sequence_length(rest); n != 0) {
            out.append(rest.substr(0, n));
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            // Skips at least one byte, because maximal_subpart never returns 0. E2 82 followed by
            // an ASCII byte becomes one U+FFFD followed by that byte.
            i += maximal_subpart(rest);
        }
    }
    return out;
}

std::u32string code_points_of(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        // The lower bound of 1 keeps the loop moving; an ill-formed byte comes out as a code point
        // equal to its own value.
        const std::size_t n = std::max<std::size_t>(1, utf8_sequence_length(text.substr(i)));
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t cp = n == 1 ? lead : n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
        out += cp;
        i += n;
    }
    return out;
}

std::string utf8_of(std::u32string_view code_points) {
    std::string out;
    for (const char32_t cp : code_points) {
        // Writes one to four bytes, chosen by range; 0xE9 turns back into C3 A9.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace lumi::url::detail
