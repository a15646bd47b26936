#pragma once
// https://urlpattern.spec.whatwg.org/#converting-part-lists-to-pattern-strings: the normalised
// pattern string that a compiled component reports.

#include <string>
#include <string_view>

#include "support/urlpattern/part.hpp"

namespace lumi::urlpattern {

// https://urlpattern.spec.whatwg.org/#escape-a-pattern-string
std::string escape_pattern_string(std::string_view input);

// https://urlpattern.spec.whatwg.org/#generate-a-pattern-string
std::string generate_pattern_string(const PartList& parts, const PatternOptions& options);

}  // namespace lumi::urlpattern
