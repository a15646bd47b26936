#pragma once
// Base64 with the standard alphabet and padding (RFC 4648, section 4): how bytes cross the
// command bridge, whose messages are text.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumi::base64 {

std::string encode(std::span<const std::uint8_t> bytes);

// The bytes of `text`, or nothing when it is not canonical padded base64: a length that is not a
// multiple of four, a character outside the alphabet, padding anywhere but at the end, or pad
// bits that are not zero.
std::optional<std::vector<std::uint8_t>> decode(std::string_view text);

}  // namespace lumi::base64
