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
    DomainToAscii,             // Unicode ToASCII failed
    DomainEmpty,               // ours: the domain is empty after ToASCII
    DomainForbiddenCodePoint,  // ours: the domain holds a forbidden domain code point
    HostInvalidCodePoint,
    Ipv4TooManyParts,
    Ipv4NonNumericPart,
    Ipv4OutOfRangePart,
    Ipv6Unclosed,
    Ipv6InvalidCompression,
    Ipv6TooManyPieces,
    Ipv6MultipleCompression,
    Ipv6InvalidCodePoint,
    Ipv6TooFewPieces,
    Ipv4InIpv6TooManyPieces,
    Ipv4InIpv6InvalidCodePoint,
    Ipv4InIpv6OutOfRangePart,
    Ipv4InIpv6TooFewParts,
    // URL parsing.
    MissingSchemeNonRelativeUrl,
    HostMissing,
    PortOutOfRange,
    PortInvalid,
    // A state override that the input cannot satisfy (the standard's bare "return failure").
    StateOverrideRejected,
};

struct ParseError {
    ErrorKind kind{};
    friend bool operator==(const ParseError&, const ParseError&) = default;
};

// The standard's name of the error kind, e.g. "host-missing".
std::string_view error_name(ErrorKind kind) noexcept;

// "url::ParseError(host-missing)".
std::string debug_form(const ParseError& error);

}  // namespace lumi::url
