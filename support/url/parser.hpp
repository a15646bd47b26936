#pragma once
// The basic URL parser, as a whole-string parse with an optional base, and as the state machine
// run over an existing URL record from a given state, which URL Pattern's canonicalisation uses.
// https://url.spec.whatwg.org/#concept-basic-url-parser

#include <cstdint>
#include <expected>
#include <string_view>

#include "support/url/error.hpp"
#include "support/url/url_record.hpp"

namespace lumi::url {

// https://url.spec.whatwg.org/#scheme-start-state and the states after it.
enum class ParserState : std::uint8_t {
    scheme_start,
    scheme,
    no_scheme,
    special_relative_or_authority,
    path_or_authority,
    relative,
    relative_slash,
    special_authority_slashes,
    special_authority_ignore_slashes,
    authority,
    host,
    hostname,
    port,
    file,
    file_slash,
    file_host,
    path_start,
    path,
    opaque_path,
    query,
    fragment,
};

// https://url.spec.whatwg.org/#concept-url-parser (UTF-8 input; blob URL entries do not exist
// here). Input that is not valid UTF-8 is read with U+FFFD for each bad sequence.
std::expected<Url, ParseError> parse_url(std::string_view input, const Url* base = nullptr);

// The basic URL parser given `url` and `state_override`: changes `url` in place. Success covers
// both the standard's early "return" (which may leave `url` as it was) and running to the end;
// on failure `url` may hold a part of the change and should be dropped.
std::expected<void, ParseError> basic_url_parse(std::string_view input, Url& url,
                                                ParserState state_override);

}  // namespace lumi::url
