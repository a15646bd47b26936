/*
 * Turns a tokenizer's list into a part list. run calls step until every token is consumed; step
 * tries, in order, a group with an optional prefix char, a lone char or escaped char, a braced
 * part, and finally the end token, so any other token at that point is an error. Literal text
 * gathers in pending_fixed_value_ and is flushed as one encoded fixed part before each group and
 * at the end, keeping parts in pattern order. try_consume reads the token at index_ unchecked, so
 * the list must close with an end token, which only the last step takes.
 */
#include "support/urlpattern/pattern_parser.hpp"

#include "support/text/utf8.hpp"
#include "support/urlpattern/regexp_string.hpp"

namespace lumi::urlpattern {
namespace {

// Indexed by the enum's value, so this order must follow TokenType's declaration; the names appear
// only in error messages.
std::string_view token_type_name(TokenType type) {
    static constexpr std::string_view names[] = {
        "open",         "close",          "regexp",   "name", "char",
        "escaped-char", "other-modifier", "asterisk", "end",  "invalid-char",
    };
    return names[static_cast<int>(type)];
}

}  // namespace

// The segment wildcard's regexp depends on the delimiter, so it is built once here for add_part to
// compare regexp tokens against.
PatternParser::PatternParser(TokenList tokens, EncodingCallback encoding_callback,
                             const PatternOptions& options)
    : tokens_(std::move(tokens)),
      encoding_callback_(std::move(encoding_callback)),
      options_(options),
      segment_wildcard_regexp_(generate_segment_wildcard_regexp(options)) {}

// Rvalue-qualified because it moves parts_ out; stops at the first failed step and returns its
// error.
std::expected<PartList, UrlPatternError> PatternParser::run() && {
    while (index_ < tokens_.size()) {
        if (auto done = step(); !done) return std::unexpected(std::move(done.error()));
    }
    return std::move(parts_);
}

// One turn of step 4 of https://urlpattern.spec.whatwg.org/#parse-a-pattern-string
std::expected<void, UrlPatternError> PatternParser::step() {
    // Steps 4.1 to 4.4: "<prefix char><name><regexp><modifier>", any of them present.
    const Token* char_token = try_consume(TokenType::char_);
    // A name is tried before a regexp so that ":id(\d+)" reads as one group; given a name, a
    // following asterisk is left to be read as its modifier.
    const Token* name_token = try_consume(TokenType::name);
    const Token* regexp_or_wildcard = try_consume_regexp_or_wildcard(name_token);
    // A char with neither after it, such as the "a" of "ab", falls through to the fixed text path
    // with the token already consumed.
    if (name_token || regexp_or_wildcard)
        return group_part(char_token, name_token, regexp_or_wildcard);
    // Steps 4.5 to 4.7: fixed text is buffered so that neighbouring text becomes one part.
    const Token* fixed_token = char_token ? char_token : try_consume(TokenType::escaped_char);
    if (fixed_token) {
        pending_fixed_value_ += fixed_token->value;
        return {};
    }
    // Steps 4.8 and 4.9: "{<prefix><name><regexp><suffix>}<modifier>".
    if (try_consume(TokenType::open)) return braced_part();
    // Steps 4.10 and 4.11.
    if (auto added = maybe_add_part_from_pending_fixed_value(); !added) return added;
    // Nothing else fits, so only end is allowed; a stray close or a modifier with no group or
    // brace before it fails here.
    return consume_required(TokenType::end);
}

// Step 4.4.
std::expected<void, UrlPatternError> PatternParser::group_part(const Token* char_token,
                                                               const Token* name_token,
                                                               const Token* regexp_or_wildcard) {
    std::string prefix = char_token ? char_token->value : std::string();
    // The char stays a prefix only if it equals the options' prefix: pathname options keep the "/"
    // of "/:id", while hostname options have none, so the view is empty, every char differs, and
    // the "." of ".:sub" becomes fixed text.
    if (!prefix.empty() && prefix != std::string_view(&options_.prefix, options_.prefix ? 1 : 0)) {
        pending_fixed_value_ += prefix;
        prefix.clear();
    }
    // Flushes the buffered text, a demoted prefix included, so its fixed part precedes the group.
    if (auto added = maybe_add_part_from_pending_fixed_value(); !added) return added;
    const Token* modifier = try_consume_modifier();
    return add_part(prefix, name_token, regexp_or_wildcard, {}, modifier);
}

// Step 4.9.
std::expected<void, UrlPatternError> PatternParser::braced_part() {
    // consume_text takes every char and escaped char in a row, so "{abc}" puts all of "abc" in
    // prefix and suffix only gets text after a name or regexp; "{/:id}?" gives prefix "/", name
    // "id" and an optional modifier.
    std::string prefix = consume_text();
    const Token* name_token = try_consume(TokenType::name);
    const Token* regexp_or_wildcard = try_consume_regexp_or_wildcard(name_token);
    std::string suffix = consume_text();
    // A missing close reports the token found in its place.
    if (auto closed = consume_required(TokenType::close); !closed) return closed;
    const Token* modifier = try_consume_modifier();
    return add_part(prefix, name_token, regexp_or_wildcard, suffix, modifier);
}

// https://urlpattern.spec.whatwg.org/#try-to-consume-a-token
const Token* PatternParser::try_consume(TokenType type) {
    // The pointer refers into tokens_, which is never changed after construction, so it stays
    // valid for the parser's lifetime.
    const Token& next = tokens_[index_];
    if (next.type != type) return nullptr;
    ++index_;
    return &next;
}

// https://urlpattern.spec.whatwg.org/#try-to-consume-a-modifier-token
const Token* PatternParser::try_consume_modifier() {
    // An other-modifier is preferred; otherwise an asterisk here serves as the modifier.
    if (const Token* token = try_consume(TokenType::other_modifier)) return token;
    return try_consume(TokenType::asterisk);
}

// https://urlpattern.spec.whatwg.org/#try-to-consume-a-regexp-or-wildcard-token
const Token* PatternParser::try_consume_regexp_or_wildcard(const Token* name_token) {
    const Token* token = try_consume(TokenType::regexp);
    // With a name, an asterisk is not a wildcard: ":id*" is a segment named "id" with the "*"
    // modifier.
    if (!name_token && !token) token = try_consume(TokenType::asterisk);
    return token;
}

// https://urlpattern.spec.whatwg.org/#consume-a-required-token
std::expected<void, UrlPatternError> PatternParser::consume_required(TokenType type) {
    if (try_consume(type)) return {};
    // found.index is reported as the token's position in code points.
    const Token& found = tokens_[index_];
    return std::unexpected(UrlPatternError{UrlPatternErrorKind::unexpected_token,
                                           "expected " + std::string(token_type_name(type)) +
                                               " but found " +
                                               std::string(token_type_name(found.type)) +
                                               " at code point " + std::to_string(found.index)});
}

// https://urlpattern.spec.whatwg.org/#consume-text
std::string PatternParser::consume_text() {
    std::string result;
    while (true) {
        const Token* token = try_consume(TokenType::char_);
        if (!token) token = try_consume(TokenType::escaped_char);
        if (!token) break;
        result += token->value;
    }
    return result;
}

// https://urlpattern.spec.whatwg.org/#maybe-add-a-part-from-the-pending-fixed-value
std::expected<void, UrlPatternError> PatternParser::maybe_add_part_from_pending_fixed_value() {
    // Nothing buffered adds nothing, so no empty fixed part is ever emitted.
    if (pending_fixed_value_.empty()) return {};
    auto encoded = encode(pending_fixed_value_);
    if (!encoded) return std::unexpected(std::move(encoded.error()));
    // Cleared only after the encoding succeeds.
    pending_fixed_value_.clear();
    parts_.push_back({PartType::fixed_text, std::move(*encoded), Modifier::none, {}, {}, {}});
    return {};
}

// https://urlpattern.spec.whatwg.org/#add-a-part
std::expected<void, UrlPatternError> PatternParser::add_part(const std::string& prefix,
                                                             const Token* name_token,
                                                             const Token* regexp_or_wildcard,
                                                             const std::string& suffix,
                                                             const Token* modifier_token) {
    // Steps 1 and 2.
    Modifier modifier = Modifier::none;
    if (modifier_token) {
        if (modifier_token->value == "?")
            modifier = Modifier::optional;
        else if (modifier_token->value == "*")
            modifier = Modifier::zero_or_more;
        else if (modifier_token->value == "+")
            modifier = Modifier::one_or_more;
    }
    // Step 3: a plain "{foo}" joins the surrounding fixed text.
    if (!name_token && !regexp_or_wildcard && modifier == Modifier::none) {
        pending_fixed_value_ += prefix;
        return {};
    }
    // Step 4.
    if (auto added = maybe_add_part_from_pending_fixed_value(); !added) return added;
    // Step 5: "{foo}?" is fixed text with a modifier.
    if (!name_token && !regexp_or_wildcard) {
        // "{}?" has nothing to make optional, so no part is added and its modifier is dropped.
        if (prefix.empty()) return {};
        auto encoded = encode(prefix);
        if (!encoded) return std::unexpected(std::move(encoded.error()));
        parts_.push_back({PartType::fixed_text, std::move(*encoded), modifier, {}, {}, {}});
        return {};
    }
    // Steps 6 to 9: a regexp equal to a wildcard's is that wildcard.
    std::string regexp_value;
    if (!regexp_or_wildcard)
        regexp_value = segment_wildcard_regexp_;
    else if (regexp_or_wildcard->type == TokenType::asterisk)
        regexp_value = full_wildcard_regexp;
    else
        regexp_value = regexp_or_wildcard->value;
    PartType type = PartType::regexp;
    // A regexp spelled exactly like a wildcard's becomes that wildcard, the same part as writing
    // none; wildcard parts keep an empty value.
    if (regexp_value == segment_wildcard_regexp_) {
        type = PartType::segment_wildcard;
        regexp_value.clear();
    } else if (regexp_value == full_wildcard_regexp) {
        type = PartType::full_wildcard;
        regexp_value.clear();
    }
    // Steps 10 to 12.
    std::string name;
    if (name_token) {
        name = name_token->value;
    } else if (regexp_or_wildcard) {
        // Unnamed regexps and asterisks are named "0", "1" and so on in order of appearance; the
        // counter advances even if this part then fails.
        name = std::to_string(next_numeric_name_++);
    }
    // https://urlpattern.spec.whatwg.org/#is-a-duplicate-name
    if (!names_.insert(name).second)
        return std::unexpected(
            UrlPatternError{UrlPatternErrorKind::duplicate_group_name, "\"" + name + "\""});
    // Steps 13 to 16.
    auto encoded_prefix = encode(prefix);
    if (!encoded_prefix) return std::unexpected(std::move(encoded_prefix.error()));
    auto encoded_suffix = encode(suffix);
    if (!encoded_suffix) return std::unexpected(std::move(encoded_suffix.error()));
    parts_.push_back({type, std::move(regexp_value), modifier, std::move(name),
                      std::move(*encoded_prefix), std::move(*encoded_suffix)});
    return {};
}

std::expected<std::string, UrlPatternError> PatternParser::encode(std::string_view text) const {
    return encoding_callback_(text);
}

std::expected<PartList, UrlPatternError> parse_pattern_string(std::string_view input,
                                                              const PatternOptions& options,
                                                              EncodingCallback encoding_callback) {
    // The input is decoded to code points and tokenized strictly; a tokenizer error is returned
    // unchanged.
    auto tokens = tokenize(text::decode_utf8(input), TokenizePolicy::strict);
    if (!tokens) return std::unexpected(std::move(tokens.error()));
    return PatternParser(std::move(*tokens), std::move(encoding_callback), options).run();
}

}  // namespace lumi::urlpattern
