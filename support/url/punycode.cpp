/*
 * Implements RFC 3492's Bootstring with the Punycode parameters, in 32-bit unsigned arithmetic.
 * The encoder first copies the basic (ASCII) code points and adds "-" if there were any. It then
 * writes each remaining code point, in increasing order, as a variable-length base-36 integer of
 * lowercase letters and digits. The decoder reverses this and inserts each decoded code point at a
 * computed position in its output. Both call threshold for each digit and adapt after each code
 * point, and both return nothing rather than let a sum or product wrap around.
 */
#include "support/url/punycode.hpp"

#include <cstdint>
#include <limits>

namespace lumi::url::detail {

namespace {

// https://www.rfc-editor.org/rfc/rfc3492#section-5
constexpr std::uint32_t base = 36, tmin = 1, tmax = 26, skew = 38, damp = 700;
constexpr std::uint32_t initial_bias = 72, initial_n = 128;
constexpr std::uint32_t max_int = std::numeric_limits<std::uint32_t>::max();

// https://www.rfc-editor.org/rfc/rfc3492#section-6.1
std::uint32_t adapt(std::uint32_t delta, std::uint32_t points, bool first_time) {
    // Worked once: delta 700 with one point, first time, gives 700 / 700 = 1, then 1 + 1 / 1 = 2.
    // The loop is skipped because 2 is not above 455, and the result is 36 * 2 / 40 = 1.
    delta = first_time ? delta / damp : delta / 2;
    delta += delta / points;
    std::uint32_t k = 0;
    while (delta > ((base - tmin) * tmax) / 2) {
        delta /= base - tmin;
        k += base;
    }
    return k + (base - tmin + 1) * delta / (delta + skew);
}

std::uint32_t threshold(std::uint32_t k, std::uint32_t bias) {
    // Clamps k - bias to the range 1..26. With bias 72, k 36 gives 1 and k 108 gives 26; with bias
    // 20, k 36 gives 16.
    if (k <= bias) return tmin;
    if (k >= bias + tmax) return tmax;
    return k - bias;
}

// 0 to 25 map to "a" to "z", and 26 to 35 map to "0" to "9".
char encode_digit(std::uint32_t d) { return static_cast<char>(d < 26 ? 'a' + d : '0' + d - 26); }

std::uint32_t decode_digit(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0' + 26);
    if (c >= 'a' && c <= 'z') return static_cast<std::uint32_t>(c - 'a');
    if (c >= 'A' && c <= 'Z') return static_cast<std::uint32_t>(c - 'A');
    // Returning base itself marks a character that is not a digit; the decoder rejects any digit
    // that is not below base.
    return base;
}

}  // namespace

// https://www.rfc-editor.org/rfc/rfc3492#section-6.3
std::optional<std::string> punycode_encode(std::u32string_view label) {
    std::string out;
    for (const char32_t c : label) {
        if (c < 0x80) out += static_cast<char>(c);
    }
    const auto basic = static_cast<std::uint32_t>(out.size());
    if (basic > 0) out += '-';
    std::uint32_t n = initial_n, delta = 0, bias = initial_bias, handled = basic;
    // Each pass handles every code point equal to the smallest one not yet handled. For the
    // one-point label U+0080: m = 128, delta stays 0, and a single digit 0 is written, so the
    // output is "a".
    while (handled < label.size()) {
        std::uint32_t m = max_int;
        for (const char32_t c : label) {
            if (c >= n && c < m) m = c;
        }
        // Tested before the multiplication, so that delta + (m - n) * (handled + 1) stays within
        // 32 bits.
        if (m - n > (max_int - delta) / (handled + 1)) return std::nullopt;
        delta += (m - n) * (handled + 1);
        n = m;
        for (const char32_t c : label) {
            // Each code point below n counts one step of delta; a wrap to zero means overflow.
            if (c < n && ++delta == 0) return std::nullopt;
            if (c != n) continue;
            std::uint32_t q = delta;
            for (std::uint32_t k = base;; k += base) {
                const std::uint32_t t = threshold(k, bias);
                if (q < t) break;
                // Digits at or above t continue the integer, and the final digit, below t, ends
                // it.
                out += encode_digit(t + (q - t) % (base - t));
                q = (q - t) / (base - t);
            }
            out += encode_digit(q);
            bias = adapt(delta, handled + 1, handled == basic);
            delta = 0;
            ++handled;
        }
        ++delta;
        ++n;
    }
    return out;
}

// https://www.rfc-editor.org/rfc/rfc3492#section-6.2
std::optional<std::u32string> punycode_decode(std::string_view text) {
    std::u32string out;
    std::size_t start = 0;
    // Everything before the last "-" is basic code points, copied as they are; with no "-", the
    // whole text is digits. So "a" decodes to U+0080: digit 0 is below threshold 1, i stays 0, and
    // n = 128 is inserted at position 0.
    if (const std::size_t dash = text.rfind('-'); dash != std::string_view::npos) {
        for (const char c : text.substr(0, dash)) {
            if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
            out += static_cast<char32_t>(c);
        }
        start = dash + 1;
    }
    std::uint32_t n = initial_n, i = 0, bias = initial_bias;
    for (std::size_t in = start; in < text.size();) {
        const std::uint32_t old_i = i;
        std::uint32_t w = 1;
        for (std::uint32_t k = base;; k += base) {
            if (in >= text.size()) return std::nullopt;
            const std::uint32_t digit = decode_digit(text[in++]);
            // A non-digit character gives base and fails here; the second test keeps i + digit * w
            // within 32 bits.
            if (digit >= base || digit > (max_int - i) / w) return std::nullopt;
            i += digit * w;
            const std::uint32_t t = threshold(k, bias);
            if (digit < t) break;
            if (w > max_int / (base - t)) return std::nullopt;
            w *= base - t;
        }
        const auto points = static_cast<std::uint32_t>(out.size() + 1);
        bias = adapt(i - old_i, points, old_i == 0);
        // i / points is how far n advances, and i % points is where the code point is inserted.
        if (i / points > max_int - n) return std::nullopt;
        n += i / points;
        i %= points;
        // Values beyond U+10FFFF and surrogates are not scalar values, so such a text is rejected.
        if (n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF)) return std::nullopt;
        out.insert(out.begin() + i, static_cast<char32_t>(n));
        ++i;
    }
    return out;
}

}  // namespace lumi::url::detail
