#pragma once
// https://urlpattern.spec.whatwg.org/#converting-part-lists-to-regular-expressions: the
// regular expression source that a part list stands for. Components with a custom regexp group
// are matched by compiling it; the others only use it to decide which parts are wildcards.

#include <string>
#include <string_view>
#include <vector>

#include "support/urlpattern/part.hpp"

namespace lumi::urlpattern {

// https://urlpattern.spec.whatwg.org/#full-wildcard-regexp-value
inline constexpr std::string_view full_wildcard_regexp = ".*";

// https://urlpattern.spec.whatwg.org/#generate-a-segment-wildcard-regexp
std::string generate_segment_wildcard_regexp(const PatternOptions& options);

// https://urlpattern.spec.whatwg.org/#escape-a-regexp-string
std::string escape_regexp_string(std::string_view input);

struct RegexpAndNames {
    std::string regexp;
    std::vector<std::string> names;
};

// For whom the expression is written. An ECMAScript quantifier rejects an iteration that matches
// the empty text, so "(.*)?" leaves its group unset where PCRE2 would set it to "": the PCRE2
// form writes that shape as "(.+)?", which both engines read alike, and an optional custom
// regexp group as "(?:(<regexp>)<check>)?", whose check refuses an empty iteration. It also
// spells out the line terminators that ECMAScript's "." excludes, which PCRE2 ties to a newline
// convention. The PCRE2 form takes the custom regexps of `parts` as rewritten for PCRE2 already.
enum class RegexpDialect { ecmascript, pcre2 };

// https://urlpattern.spec.whatwg.org/#generate-a-regular-expression-and-name-list
RegexpAndNames generate_regular_expression_and_name_list(
    const PartList& parts, const PatternOptions& options,
    RegexpDialect dialect = RegexpDialect::ecmascript);

}  // namespace lumi::urlpattern
