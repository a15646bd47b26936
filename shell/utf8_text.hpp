#pragma once
// Bytes read as UTF-8 text, the way a browser reads them.

#include <string>
#include <string_view>

namespace vitrail {

// `bytes` with each maximal ill-formed UTF-8 subsequence replaced by one U+FFFD.
std::string to_well_formed_utf8(std::string_view bytes);

}  // namespace vitrail
