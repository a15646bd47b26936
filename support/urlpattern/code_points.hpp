#pragma once
// UTF-8 text to code points and back. Pattern and URL texts reach this library as UTF-8; the
// standard's algorithms count code points, so the parsers work on decoded text.

#include <string>
#include <string_view>

namespace lumi::urlpattern {

// Decodes UTF-8; every ill-formed sequence becomes U+FFFD, as the Encoding Standard's UTF-8
// decoder replaces it.
std::u32string decode_utf8(std::string_view text);

std::string encode_utf8(std::u32string_view code_points);

}  // namespace lumi::urlpattern
