#include "support/url/error.hpp"

#include <array>
#include <utility>

namespace lumi::url {

namespace {

// In the order of ErrorKind.
constexpr std::array<std::string_view, 21> error_names{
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
};
static_assert(error_names.size() == std::to_underlying(ErrorKind::StateOverrideRejected));

}  // namespace

std::string_view error_name(ErrorKind kind) noexcept {
    const auto index = std::to_underlying(kind);
    return index < error_names.size() ? error_names[index] : "state-override-rejected";
}

std::string debug_form(const ParseError& error) {
    std::string out = "url::ParseError(";
    out += error_name(error.kind);
    out += ')';
    return out;
}

}  // namespace lumi::url
