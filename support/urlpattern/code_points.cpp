#include "support/urlpattern/code_points.hpp"

#include "support/url/utf8.hpp"

namespace lumi::urlpattern {

// The URL parser reads the same texts, so both replace ill-formed bytes the same way: a pattern
// and the URL it is matched against then agree on every U+FFFD.
std::u32string decode_utf8(std::string_view text) {
    return url::detail::code_points_of(url::detail::to_well_formed_utf8(text));
}

std::string encode_utf8(std::u32string_view code_points) {
    return url::detail::utf8_of(code_points);
}

}  // namespace lumi::urlpattern
