#pragma once
// ASCII character classes, case mapping and hexadecimal digits. The standards this project reads
// (URL, URL Pattern, Content Security Policy, CSS colours) define them on ASCII alone, whatever
// the C locale says, so nothing here calls <cctype>. The classes take a code point, so that a
// byte (char), a code point (char32_t) and a parser's int with its end-of-input value all fit.

#include <string>
#include <string_view>

namespace lumi::text {

constexpr bool is_ascii_digit(char32_t c) noexcept { return c >= U'0' && c <= U'9'; }
constexpr bool is_ascii_upper_alpha(char32_t c) noexcept { return c >= U'A' && c <= U'Z'; }
constexpr bool is_ascii_lower_alpha(char32_t c) noexcept { return c >= U'a' && c <= U'z'; }
constexpr bool is_ascii_alpha(char32_t c) noexcept {
    return is_ascii_upper_alpha(c) || is_ascii_lower_alpha(c);
}
constexpr bool is_ascii_alphanumeric(char32_t c) noexcept {
    return is_ascii_digit(c) || is_ascii_alpha(c);
}
constexpr bool is_ascii_hex_digit(char32_t c) noexcept {
    return is_ascii_digit(c) || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
}

// The value of a hexadecimal digit of either case, or -1 for anything else.
constexpr int hex_digit_value(char32_t c) noexcept {
    if (is_ascii_digit(c)) return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a' + 10);
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A' + 10);
    return -1;
}

inline constexpr std::string_view upper_hex_digits = "0123456789ABCDEF";
inline constexpr std::string_view lower_hex_digits = "0123456789abcdef";

// A-Z to a-z; every other value as it is. Works on char, char32_t and int alike.
template <class C>
constexpr C to_ascii_lower(C c) noexcept {
    return is_ascii_upper_alpha(static_cast<char32_t>(c)) ? static_cast<C>(c + ('a' - 'A')) : c;
}

// a-z to A-Z; every other value as it is.
template <class C>
constexpr C to_ascii_upper(C c) noexcept {
    return is_ascii_lower_alpha(static_cast<char32_t>(c)) ? static_cast<C>(c - ('a' - 'A')) : c;
}

inline std::string ascii_lowercase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = to_ascii_lower(c);
    return out;
}

constexpr bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (to_ascii_lower(a[i]) != to_ascii_lower(b[i])) return false;
    }
    return true;
}

constexpr bool is_ascii(char32_t c) noexcept { return c < 0x80; }

constexpr bool is_ascii(std::string_view text) noexcept {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

constexpr bool is_ascii(std::u32string_view code_points) noexcept {
    for (const char32_t c : code_points) {
        if (!is_ascii(c)) return false;
    }
    return true;
}

}  // namespace lumi::text
