#pragma once
// Percent-encoding and -decoding over UTF-8 bytes, with the encode sets the parser uses.
// https://url.spec.whatwg.org/#percent-encoded-bytes

#include <cstdint>
#include <string>
#include <string_view>

namespace lumi::url {

// Each set includes the ones before it as the standard defines them, except that the query and
// special-query sets branch from the fragment set, and the userinfo set onwards from the path set.
enum class EncodeSet : std::uint8_t {
    c0_control,     // https://url.spec.whatwg.org/#c0-control-percent-encode-set
    fragment,       // https://url.spec.whatwg.org/#fragment-percent-encode-set
    query,          // https://url.spec.whatwg.org/#query-percent-encode-set
    special_query,  // https://url.spec.whatwg.org/#special-query-percent-encode-set
    path,           // https://url.spec.whatwg.org/#path-percent-encode-set
    userinfo,       // https://url.spec.whatwg.org/#userinfo-percent-encode-set
    component,      // https://url.spec.whatwg.org/#component-percent-encode-set
    form_urlencoded,  // https://url.spec.whatwg.org/#application-x-www-form-urlencoded-percent-encode-set
};

// Whether the byte (a code point below 0x80, or any byte of a longer UTF-8 sequence) is in the set.
bool in_encode_set(unsigned char byte, EncodeSet set) noexcept;

// https://url.spec.whatwg.org/#string-percent-encode-after-encoding (UTF-8)
// Appends `input` to `out`, each byte in `set` as "%XX"; with `space_as_plus`, U+0020 as "+".
void utf8_percent_encode(std::string_view input, EncodeSet set, std::string& out,
                         bool space_as_plus = false);
std::string utf8_percent_encode(std::string_view input, EncodeSet set, bool space_as_plus = false);

// https://url.spec.whatwg.org/#percent-decode (bytes in, bytes out)
std::string percent_decode(std::string_view input);

}  // namespace lumi::url
