#pragma once
// Rewrites one custom regexp group, an ECMAScript expression with the "v" flag, into PCRE2's
// syntax. The "v" flag gives classes a syntax of their own: nested classes ("[[a-z]\d]"),
// intersection ("[\d&&[0-4]]") and subtraction ("[\w--_]"), and it reserves characters that
// other dialects read as literals. PCRE2 has none of it, and reads "[[a-z]]" as something else,
// so every class is rewritten: plain ones as classes, set operations as lookaheads that test
// the same code point. Outside classes, "." becomes the class of what ECMAScript's "." takes
// (PCRE2's depends on a newline convention, and its widest one also refuses VT, FF and NEL), and
// PCRE2's callouts "(?C" are refused: they are no ECMAScript syntax, and the engine keeps them
// for itself. Everything else is ECMAScript syntax that PCRE2 reads alike with the options that
// regexp.cpp sets, and is copied as it stands.

#include <expected>
#include <string>
#include <string_view>

#include "support/urlpattern/error.hpp"

namespace lumi::urlpattern {

// What ECMAScript's "." takes: every code point but the line terminators LF, CR, U+2028 and
// U+2029.
inline constexpr std::string_view pcre2_any_but_line_terminator = "[^\\n\\r\\u2028\\u2029]";

// The callout after an optional group, "(?:(<regexp>)(?C255))?": it refuses an iteration that
// matched the empty text, as ECMAScript's quantifiers do, so that such a group stays unset.
inline constexpr std::string_view pcre2_empty_iteration_check = "(?C255)";
inline constexpr int pcre2_empty_iteration_callout = 255;

std::expected<std::string, UrlPatternError> rewrite_for_pcre2(std::string_view regexp);

}  // namespace lumi::urlpattern
