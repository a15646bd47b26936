/*
 * Converts bytes to and from padded base64 text with the standard alphabet. Both directions work
 * in groups: three bytes make a 24-bit group written as four 6-bit characters. Decode rebuilds the
 * 24 bits from four characters through a 256-entry reverse table built at compile time. A short
 * final group is padded with '=' on encode, and decode accepts only that exact padding.
 */
#include "support/base64/base64.hpp"

#include <array>

namespace lumi::base64 {
namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Bytes mapped to this value are rejected by decode; alphabet indexes run only from 0 to 63, so it
// cannot collide with one.
constexpr std::uint8_t not_in_alphabet = 0xff;

constexpr std::array<std::uint8_t, 256> make_values() {
    std::array<std::uint8_t, 256> values{};
    values.fill(not_in_alphabet);
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        values[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return values;
}

constexpr std::array<std::uint8_t, 256> values = make_values();

}  // namespace

std::string encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Four characters for each started group of three bytes: 4 bytes reserve (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += alphabet[group >> 18];
        out += alphabet[(group >> 12) & 0x3f];
        out += alphabet[(group >> 6) & 0x3f];
        out += alphabet[group & 0x3f];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 0) return out;
    // One leftover byte "M" (0x4d) gives group 0x4d0000, whose top two 6-bit fields are 19 and 16,
    // so the output is "TQ==".
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (rest == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
    out += alphabet[group >> 18];
    out += alphabet[(group >> 12) & 0x3f];
    out += rest == 2 ? alphabet[(group >> 6) & 0x3f] : '=';
    out += '=';
    return out;
}

std::optional<std::vector<std::uint8_t>> decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // Only the last two characters can count as padding; an '=' earlier has no entry in the table
    // and fails in the loop below.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3 - padding);
    const std::size_t data_end = text.size() - padding;
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < data_end; ++i) {
        const std::uint8_t value = values[static_cast<unsigned char>(text[i])];
        if (value == not_in_alphabet) return std::nullopt;
        group = (group << 6) | value;
        if (i % 4 == 3) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            out.push_back(static_cast<std::uint8_t>(group >> 8));
            out.push_back(static_cast<std::uint8_t>(group));
            group = 0;
        }
    }
    // The last group holds 2 or 3 characters when padded; the bits past the last byte must be 0.
    if (padding == 2) {
        // With "TQ==" the group is 19 << 6 | 16 = 0x4d0, whose low four bits are zero, so the byte
        // is 0x4d.
        if ((group & 0x0f) != 0) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(group >> 4));
    } else if (padding == 1) {
        if ((group & 0x03) != 0) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(group >> 10));
        out.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return out;
}

}  // namespace lumi::base64
