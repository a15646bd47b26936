/*
 * Builds eight 128-entry ASCII tables at compile time, each extending an earlier one, and uses
 * them to decide for each byte whether to write it as itself or as "%XX" in upper-case hex. Bytes
 * of 0x80 and up are always encoded, because in_encode_set tests them before it reads a table.
 * Decoding turns each "%" followed by two hex digits into one byte and copies everything else
 * unchanged.
 */
#include "support/url/percent_encoding.hpp"

#include <array>
#include <utility>

#include "support/text/ascii.hpp"

namespace lumi::url {

namespace {

using AsciiSet = std::array<bool, 128>;

// Returns a copy of set with each byte of extra marked; the set is taken by value, so the set
// being extended keeps its own contents.
constexpr AsciiSet with(AsciiSet set, std::string_view extra) {
    for (const char c : extra) set[static_cast<unsigned char>(c)] = true;
    return set;
}

constexpr AsciiSet c0_controls() {
    AsciiSet set{};
    for (unsigned c = 0; c < 0x20; ++c) set[c] = true;
    set[0x7F] = true;  // greater than U+007E
    return set;
}

// Each set as the standard builds it from an earlier one; bytes of 0x80 and up are in all sets.
// https://url.spec.whatwg.org/#percent-encoded-bytes
constexpr std::array<AsciiSet, 8> encode_sets = [] {
    std::array<AsciiSet, 8> sets{};
    // Indexes the array by the enumerator's value, so the enum's order must match these eight
    // slots; each line below reads a set that an earlier line has already filled.
    const auto at = [&](EncodeSet s) -> AsciiSet& { return sets[std::to_underlying(s)]; };
    at(EncodeSet::c0_control) = c0_controls();
    at(EncodeSet::fragment) = with(at(EncodeSet::c0_control), " \"<>`");
    at(EncodeSet::query) = with(at(EncodeSet::c0_control), " \"#<>");
    at(EncodeSet::special_query) = with(at(EncodeSet::query), "'");
    at(EncodeSet::path) = with(at(EncodeSet::query), "?^`{}");
    at(EncodeSet::userinfo) = with(at(EncodeSet::path), "/:;=@[\\]^|");
    at(EncodeSet::component) = with(at(EncodeSet::userinfo), "$%&+,");
    at(EncodeSet::form_urlencoded) = with(at(EncodeSet::component), "!'()~");
    return sets;
}();

using text::hex_digit_value;

}  // namespace

bool in_encode_set(unsigned char byte, EncodeSet set) noexcept {
    // The 0x80 test comes first, so the table is only ever indexed with 0 to 127.
    return byte >= 0x80 || encode_sets[std::to_underlying(set)][byte];
}

// https://url.spec.whatwg.org/#string-percent-encode-after-encoding
void utf8_percent_encode(std::string_view input, EncodeSet set, std::string& out,
                         bool space_as_plus) {
    for (const char ch : input) {
        const auto byte = static_cast<unsigned char>(ch);
        // Checked before the set, so a space becomes "+" even in sets that contain it.
        if (space_as_plus && byte == ' ') {
            out += '+';
        } else if (in_encode_set(byte, set)) {
            out += '%';
            // High nibble first, then low: 0x22 gives "%22".
            out += text::upper_hex_digits[byte >> 4];
            out += text::upper_hex_digits[byte & 0xF];
        } else {
            out += ch;
        }
    }
}

std::string utf8_percent_encode(std::string_view input, EncodeSet set, bool space_as_plus) {
    std::string out;
    // Room for one output byte per input byte; encoded bytes make the string grow beyond that.
    out.reserve(input.size());
    utf8_percent_encode(input, set, out, space_as_plus);
    return out;
}

// https://url.spec.whatwg.org/#percent-decode
std::string percent_decode(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        // Needs two characters after the "%". For "%41" at index 0 of a three-character input, 0 +
        // 2 < 3 holds and the byte is 4 * 16 + 1 = 65. A lone "%", a "%4" at the end, or "%zz" is
        // copied as it stands.
        if (input[i] == '%' && i + 2 < input.size() && hex_digit_value(input[i + 1]) >= 0 &&
            hex_digit_value(input[i + 2]) >= 0) {
            out += static_cast<char>(hex_digit_value(input[i + 1]) * 16 +
                                     hex_digit_value(input[i + 2]));
            // Together with the loop's own increment, this moves past all three characters.
            i += 2;
        } else {
            out += input[i];
        }
    }
    return out;
}

}  // namespace lumi::url
