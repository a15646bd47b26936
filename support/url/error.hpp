#pragma once
// Why a URL or a host could not be parsed. Most kinds are the validation errors of the URL
// Standard that end parsing with failure, named as the standard names them; the few failures
// that the standard leaves unnamed get names of ours. Validation errors that parsing survives are
// not reported.
// https://url.spec.whatwg.org/#validation-error

#include <cstdint>
#include <string>
#include <string_view>

namespace lumi::url {

enum class ErrorKind : std::uint8_t {
    // Host parsing.
    domain_to_ascii,              // Unicode ToASCII failed
    domain_empty,                 // ours: the domain is empty after ToASCII
    domain_forbidden_code_point,  // ours: the domain holds a forbidden domain code point
    host_invalid_code_point,
    ipv4_too_many_parts,
    ipv4_non_numeric_part,
    ipv4_out_of_range_part,
    ipv6_unclosed,
    ipv6_invalid_compression,
    ipv6_too_many_pieces,
    ipv6_multiple_compression,
    ipv6_invalid_code_point,
    ipv6_too_few_pieces,
    ipv4_in_ipv6_too_many_pieces,
    ipv4_in_ipv6_invalid_code_point,
    ipv4_in_ipv6_out_of_range_part,
    ipv4_in_ipv6_too_few_parts,
    // URL parsing.
    missing_scheme_non_relative_url,
    host_missing,
    port_out_of_range,
    port_invalid,
    // A state override that the input cannot satisfy (the standard's bare "return failure").
    state_override_rejected,
};

struct ParseError {
    ErrorKind kind{};
    friend bool operator==(const ParseError&, const ParseError&) = default;
};

// The standard's name of the error kind, e.g. "host-missing".
std::string_view to_string(ErrorKind kind) noexcept;

// "url::ParseError(host-missing)".
std::string debug_form(const ParseError& error);

}  // namespace lumi::url
