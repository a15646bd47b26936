#pragma once
// Host parsing: domains (through domain to ASCII), IPv4 in all its number forms, IPv6, and
// opaque hosts of non-special URLs.
// https://url.spec.whatwg.org/#host-parsing

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "support/url/error.hpp"
#include "support/url/host.hpp"

namespace lumi::url {

// https://url.spec.whatwg.org/#concept-host-parser
// `input` is UTF-8; `is_opaque` is true for URLs whose scheme is not special.
std::expected<Host, ParseError> parse_host(std::string_view input, bool is_opaque = false);

// https://url.spec.whatwg.org/#concept-opaque-host-parser
std::expected<Host, ParseError> parse_opaque_host(std::string_view input);

// https://url.spec.whatwg.org/#concept-ipv4-parser
std::expected<Ipv4Address, ParseError> parse_ipv4(std::string_view input);

// https://url.spec.whatwg.org/#concept-ipv6-parser (input without the brackets)
std::expected<Ipv6Address, ParseError> parse_ipv6(std::string_view input);

// https://url.spec.whatwg.org/#ends-in-a-number-checker
bool ends_in_a_number(std::string_view input);

// https://url.spec.whatwg.org/#concept-domain-to-ascii
// UTS 46 with CheckHyphens false, CheckBidi true, CheckJoiners true, UseSTD3ASCIIRules false,
// nontransitional processing, and VerifyDnsLength = `be_strict`.
std::expected<std::string, ParseError> domain_to_ascii(std::string_view domain,
                                                       bool be_strict = false);

}  // namespace lumi::url
