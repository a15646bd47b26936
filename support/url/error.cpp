/*
 * Names each ErrorKind through one EnumeratorNames table and builds the error's debug form from
 * that name.
 */
#include "support/url/error.hpp"

#include "support/text/enumerator_names.hpp"

namespace lumi::url {

namespace {

// The names must follow the enumerators' declaration order. The table's size comes from
// state_override_rejected, so adding a kind without a name, or a name without a kind, makes this
// consteval constructor throw and the build fail.
constexpr text::EnumeratorNames<ErrorKind, ErrorKind::state_override_rejected> error_names{
    "domain-to-ASCII",
    "domain-empty",
    "domain-forbidden-code-point",
    "host-invalid-code-point",
    "IPv4-too-many-parts",
    "IPv4-non-numeric-part",
    "IPv4-out-of-range-part",
    "IPv6-unclosed",
    "IPv6-invalid-compression",
    "IPv6-too-many-pieces",
    "IPv6-multiple-compression",
    "IPv6-invalid-code-point",
    "IPv6-too-few-pieces",
    "IPv4-in-IPv6-too-many-pieces",
    "IPv4-in-IPv6-invalid-code-point",
    "IPv4-in-IPv6-out-of-range-part",
    "IPv4-in-IPv6-too-few-parts",
    "missing-scheme-non-relative-URL",
    "host-missing",
    "port-out-of-range",
    "port-invalid",
    "state-override-rejected",
};

}  // namespace

// A value outside the enumeration reads as "unknown".
std::string_view to_string(ErrorKind kind) noexcept { return error_names[kind]; }

// For host_missing this gives "url::ParseError(host-missing)".
std::string debug_form(const ParseError& error) {
    std::string out = "url::ParseError(";
    out += to_string(error.kind);
    out += ')';
    return out;
}

}  // namespace lumi::url
