/*
 * Decodes UTF-8 one code point at a time: a table maps each lead byte to its number of
 * continuation bytes and the allowed range of the first continuation, and decode_utf8_code_point
 * checks the bytes against it. is_well_formed_utf8, to_well_formed_utf8 and decode_utf8 all walk a
 * text by repeated calls to that decoder, stepping by the length it returns. The two repairing
 * readers turn every ill-formed subpart into one U+FFFD. append_utf8 and encode_utf8 go the other
 * way, writing each code point in the shortest byte form for its range.
 */
#include "support/text/utf8.hpp"

namespace lumi::text {
namespace {

// Only the first continuation gets a narrowed range, and that range is what rejects overlong
// forms, surrogates and values above U+10FFFF; every later continuation uses the default 0x80 to
// 0xBF.
struct LeadByte {
    std::size_t continuations = 0;  // bytes that follow the lead
    unsigned char low = 0x80;       // the range of the first of them
    unsigned char high = 0xBF;
};

// What a lead byte opens, as the decoder's table gives it; no continuations for a byte that
// opens nothing (a continuation byte, C0, C1, F5 and up).
constexpr LeadByte lead_byte(unsigned char lead) noexcept {
    // C0 and C1 are left out because they could only open overlong two-byte forms of code points
    // below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) return {1};
    if (lead == 0xE0) return {2, 0xA0, 0xBF};
    if (lead == 0xED) return {2, 0x80, 0x9F};  // no surrogates
    if (lead >= 0xE1 && lead <= 0xEF) return {2};
    if (lead == 0xF0) return {3, 0x90, 0xBF};
    if (lead == 0xF4) return {3, 0x80, 0x8F};  // nothing above U+10FFFF
    if (lead >= 0xF1 && lead <= 0xF3) return {3};
    return {};
}

}  // namespace

DecodedCodePoint decode_utf8_code_point(std::string_view text) noexcept {
    const auto lead = static_cast<unsigned char>(text[0]);
    // The caller must pass a non-empty text, since text[0] is read without a check.
    if (lead < 0x80) return {lead, 1};
    const LeadByte opens = lead_byte(lead);
    if (opens.continuations == 0) return {replacement_character, 1, false};
    // The mask keeps the lead's payload bits: 0x1F for one continuation, 0x0F for two, 0x07 for
    // three. For E2 82 AC, 0xE2 & 0x0F = 2, then (2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C =
    // 0x20AC.
    char32_t value = lead & (0x3F >> opens.continuations);
    for (std::size_t i = 1; i <= opens.continuations; ++i) {
        // The text ends inside the sequence, so the lead and the continuations already accepted
        // form one maximal subpart of length i.
        if (i == text.size()) return {replacement_character, i, false};
        const auto byte = static_cast<unsigned char>(text[i]);
        const unsigned char low = i == 1 ? opens.low : 0x80;
        const unsigned char high = i == 1 ? opens.high : 0xBF;
        // The out-of-range byte is not consumed, so it starts the next read. For E0 80, 0x80 is
        // below 0xA0, and the result is U+FFFD with length 1.
        if (byte < low || byte > high) return {replacement_character, i, false};
        value = (value << 6) | (byte & 0x3F);
    }
    return {value, opens.continuations + 1};
}

bool is_well_formed_utf8(std::string_view text) noexcept {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // ASCII bytes are skipped without a call to the decoder.
        if (byte < 0x80) {
            ++i;
            continue;
        }
        const DecodedCodePoint read = decode_utf8_code_point(text.substr(i));
        if (!read.well_formed) return false;
        i += read.length;
    }
    return true;
}

std::string to_well_formed_utf8(std::string_view text) {
    // Well-formed input is copied unchanged, with no decoding or re-encoding.
    if (is_well_formed_utf8(text)) return std::string(text);
    std::string out;
    // Each three-byte U+FFFD may replace a single byte, so the output can outgrow the input. The
    // extra 8 bytes only affect the reservation.
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        const DecodedCodePoint read = decode_utf8_code_point(text.substr(i));
        // An ill-formed read carries U+FFFD as its code point, so it is appended as EF BF BD.
        append_utf8(out, read.code_point);
        i += read.length;
    }
    return out;
}

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the text's byte count is an upper bound on the
    // number of code points.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const DecodedCodePoint read = decode_utf8_code_point(text.substr(i));
        out += read.code_point;
        i += read.length;
    }
    return out;
}

// Picks the byte count from the value's range; for example, 0x20AC is below 0x10000 and becomes E2
// 82 AC.
void append_utf8(std::string& out, char32_t cp) {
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

std::string encode_utf8(std::u32string_view code_points) {
    std::string out;
    // Each code point needs at least one byte, so this reserves only a lower bound.
    out.reserve(code_points.size());
    for (const char32_t cp : code_points) append_utf8(out, cp);
    return out;
}

}  // namespace lumi::text
