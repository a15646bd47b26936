#pragma once
// Rewrites the character classes of an ECMAScript expression with the "v" flag into PCRE2's
// syntax. The "v" flag gives classes a syntax of their own: nested classes ("[[a-z]\d]"),
// intersection ("[\d&&[0-4]]") and subtraction ("[\w--_]"), and it reserves characters that
// other dialects read as literals. PCRE2 has none of it, and reads "[[a-z]]" as something else,
// so every class is rewritten: plain ones as classes, set operations as lookaheads that test
// the same code point. Everything outside classes is ECMAScript syntax that PCRE2 reads alike
// with the options that regexp.cpp sets, and is copied as it stands.

#include <expected>
#include <string>
#include <string_view>

#include "support/urlpattern/error.hpp"

namespace lumi::urlpattern {

std::expected<std::string, UrlPatternError> rewrite_unicode_sets_classes(std::string_view source);

}  // namespace lumi::urlpattern
