#pragma once
// UTF-8 as the Encoding Standard reads it: text that is not well formed is read with each
// maximal ill-formed subpart as one U+FFFD, so that every reader of the same bytes (the URL
// parser, the URL Pattern compiler and matcher, the shell's own pages) sees the same code points.
// https://encoding.spec.whatwg.org/#utf-8-decoder

#include <cstddef>
#include <string>
#include <string_view>

namespace lumi::text {

inline constexpr char32_t replacement_character = 0xFFFD;

// One code point read from the start of a text, and how many bytes it took.
struct DecodedCodePoint {
    char32_t code_point = 0;
    std::size_t length = 0;
    bool well_formed = true;  // false: an ill-formed sequence, read as U+FFFD
};

// Reads the code point at the start of `text`, which is not empty; an ill-formed sequence
// reads as U+FFFD and takes its maximal subpart (at least one byte).
DecodedCodePoint decode_utf8_code_point(std::string_view text) noexcept;

bool is_well_formed_utf8(std::string_view text) noexcept;

// `text` with every ill-formed sequence replaced by U+FFFD; well-formed text comes back as it is.
std::string to_well_formed_utf8(std::string_view text);

// UTF-8 to code points (ill-formed sequences as U+FFFD) and back.
std::u32string decode_utf8(std::string_view text);
std::string encode_utf8(std::u32string_view code_points);
void append_utf8(std::string& out, char32_t code_point);

}  // namespace lumi::text
