#pragma once
// Punycode (RFC 3492), the encoding of a Unicode label in ASCII after "xn--". ICU does this on
// Linux; the Windows build's domain to ASCII uses these.

#include <optional>
#include <string>
#include <string_view>

namespace lumi::url::detail {

// The Punycode form of `label` (code points, without "xn--"). Nothing on overflow.
std::optional<std::string> punycode_encode(std::u32string_view label);

// The code points of a Punycode text (without "xn--"). Nothing when it is not valid Punycode.
std::optional<std::u32string> punycode_decode(std::string_view text);

}  // namespace lumi::url::detail
