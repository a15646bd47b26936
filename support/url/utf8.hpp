#pragma once
// The parser reads scalar value strings: UTF-8 that is not well formed is read the way the
// Encoding Standard's UTF-8 decoder reads it, each maximal bad sequence as U+FFFD.
// https://encoding.spec.whatwg.org/#utf-8-decoder

#include <string>
#include <string_view>

namespace lumi::url::detail {

// The byte length of the well-formed UTF-8 sequence at the start of `text`, or 0 if there is
// none there (for the empty text, too).
std::size_t utf8_sequence_length(std::string_view text) noexcept;

bool is_well_formed_utf8(std::string_view text) noexcept;

// `text` with every ill-formed sequence replaced by U+FFFD.
std::string to_well_formed_utf8(std::string_view text);

// UTF-8 to code points and back; `text` is well formed.
std::u32string code_points_of(std::string_view text);
std::string utf8_of(std::u32string_view code_points);

inline bool is_ascii(std::string_view text) noexcept {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace lumi::url::detail
