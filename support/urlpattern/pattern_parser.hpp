/*
 * Declares the parser that walks one component's token list once and yields its parts, and
 * parse_pattern_string, which tokenizes a pattern string and runs that parser on it.
 */
#pragma once
// https://urlpattern.spec.whatwg.org/#parsing: turns one component's pattern string into its
// part list.

#include <cstddef>
#include <expected>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "support/urlpattern/error.hpp"
#include "support/urlpattern/part.hpp"
#include "support/urlpattern/tokenizer.hpp"

namespace lumi::urlpattern {

// https://urlpattern.spec.whatwg.org/#encoding-callback
using EncodingCallback =
    std::function<std::expected<std::string, UrlPatternError>(std::string_view)>;

// Holds the state of one parse and is consumed by run, so each instance yields one part list.
class PatternParser {
public:
    PatternParser(TokenList tokens, EncodingCallback encoding_callback,
                  const PatternOptions& options);

    // Steps 3 and 4 of https://urlpattern.spec.whatwg.org/#parse-a-pattern-string
    std::expected<PartList, UrlPatternError> run() &&;

private:
    std::expected<void, UrlPatternError> step();
    std::expected<void, UrlPatternError> group_part(const Token* char_token, const Token* name,
                                                    const Token* regexp_or_wildcard);
    std::expected<void, UrlPatternError> braced_part();
    const Token* try_consume(TokenType type);
    const Token* try_consume_modifier();
    const Token* try_consume_regexp_or_wildcard(const Token* name_token);
    std::expected<void, UrlPatternError> consume_required(TokenType type);
    std::string consume_text();
    std::expected<void, UrlPatternError> maybe_add_part_from_pending_fixed_value();
    std::expected<void, UrlPatternError> add_part(const std::string& prefix,
                                                  const Token* name_token,
                                                  const Token* regexp_or_wildcard,
                                                  const std::string& suffix, const Token* modifier);
    std::expected<std::string, UrlPatternError> encode(std::string_view text) const;

    // Read front to back through index_ and never changed afterwards, so token pointers passed
    // between the private methods stay valid.
    TokenList tokens_;
    // Applied to fixed text, prefixes and suffixes; its first error ends the parse.
    EncodingCallback encoding_callback_;
    PatternOptions options_;
    // Kept so add_part can tell a regexp written exactly like the segment wildcard from a custom
    // one.
    std::string segment_wildcard_regexp_;
    PartList parts_;
    // The names of the parts so far, so that each new name is checked in logarithmic time.
    std::set<std::string, std::less<>> names_;
    // Text read since the last flush; it is encoded only when it becomes a part.
    std::string pending_fixed_value_;
    std::size_t index_ = 0;
    // The next unnamed group's name, written in decimal.
    std::size_t next_numeric_name_ = 0;
};

// https://urlpattern.spec.whatwg.org/#parse-a-pattern-string
std::expected<PartList, UrlPatternError> parse_pattern_string(std::string_view input,
                                                              const PatternOptions& options,
                                                              EncodingCallback encoding_callback);

}  // namespace lumi::urlpattern
