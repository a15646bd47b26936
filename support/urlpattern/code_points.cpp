#include "support/urlpattern/code_points.hpp"

#include <cstdint>

namespace lumi::urlpattern {
namespace {

constexpr char32_t replacement = 0xFFFD;

// Length of the sequence that a lead byte opens, with the smallest value it may encode.
struct Lead {
    int length;
    char32_t minimum;
    char32_t bits;
};

Lead lead_of(unsigned char byte) {
    if (byte < 0x80) return {1, 0, byte};
    if ((byte & 0xE0) == 0xC0) return {2, 0x80, char32_t(byte & 0x1F)};
    if ((byte & 0xF0) == 0xE0) return {3, 0x800, char32_t(byte & 0x0F)};
    if ((byte & 0xF8) == 0xF0) return {4, 0x10000, char32_t(byte & 0x07)};
    return {0, 0, 0};
}

}  // namespace

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        Lead lead = lead_of(static_cast<unsigned char>(text[i]));
        if (lead.length == 0) {
            out.push_back(replacement);
            ++i;
            continue;
        }
        char32_t value = lead.bits;
        int taken = 1;
        for (; taken < lead.length && i + taken < text.size(); ++taken) {
            auto byte = static_cast<unsigned char>(text[i + taken]);
            if ((byte & 0xC0) != 0x80) break;
            value = (value << 6) | (byte & 0x3F);
        }
        bool whole = taken == lead.length;
        bool scalar = value < 0xD800 || (value > 0xDFFF && value <= 0x10FFFF);
        if (!whole || value < lead.minimum || !scalar) {
            // An ill-formed sequence is replaced as a unit up to the first byte that breaks it.
            out.push_back(replacement);
            i += whole ? taken : std::max(taken, 1);
            continue;
        }
        out.push_back(value);
        i += taken;
    }
    return out;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string encode_utf8(std::u32string_view code_points) {
    std::string out;
    out.reserve(code_points.size());
    for (char32_t c : code_points) append_utf8(out, c);
    return out;
}

}  // namespace lumi::urlpattern
