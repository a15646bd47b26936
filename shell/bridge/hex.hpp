#pragma once
// Lowercase hexadecimal texts of random identifiers (the invoke key, channel and frame ids).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "support/text/ascii.hpp"

namespace vitrail::bridge {

inline std::string hex_text(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        text += lumi::text::lower_hex_digits[byte >> 4];
        text += lumi::text::lower_hex_digits[byte & 0xf];
    }
    return text;
}

// The number as exactly 16 lowercase hexadecimal digits, the form parse_hex64 reads.
inline std::string hex64_text(std::uint64_t value) {
    std::string text(16, '0');
    for (auto digit = text.rbegin(); digit != text.rend(); ++digit, value >>= 4) {
        *digit = lumi::text::lower_hex_digits[value & 0xf];
    }
    return text;
}

// The number that exactly 16 lowercase hexadecimal digits spell, or nothing.
inline std::optional<std::uint64_t> parse_hex64(std::string_view text) {
    if (text.size() != 16) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        const auto digit = lumi::text::lower_hex_digits.find(c);
        if (digit == std::string_view::npos) return std::nullopt;
        value = (value << 4) | digit;
    }
    return value;
}

}  // namespace vitrail::bridge
