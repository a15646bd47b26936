#pragma once
// The one error type of pattern compilation and of the few matching inputs the standard rejects.

#include <string>
#include <string_view>

namespace lumi::urlpattern {

enum class UrlPatternErrorKind {
    invalid_pattern_char,  // the strict tokenizer met a character it cannot place
    unexpected_token,      // the pattern parser wanted another token
    duplicate_group_name,  // two groups of one component share a name
    invalid_regexp,        // a custom regexp group does not compile
    regexp_unavailable,    // custom regexp groups need an engine this build lacks
    invalid_component,     // a component text fails its canonicalisation
    invalid_base_url,      // the base URL does not parse
    missing_protocol,      // a relative constructor string without a base URL
};

struct UrlPatternError {
    UrlPatternErrorKind kind;
    std::string detail;  // what failed, for the debug form
};

std::string_view to_string(UrlPatternErrorKind kind) noexcept;
std::string debug_form(const UrlPatternError& error);

}  // namespace lumi::urlpattern
