#pragma once
// https://urlpattern.spec.whatwg.org/#tokenizing: splits a pattern string into the tokens that
// the pattern parser and the constructor-string parser read.

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/urlpattern/error.hpp"

namespace lumi::urlpattern {

enum class TokenType {
    open,            // "{"
    close,           // "}"
    regexp,          // "(...)", value without the parentheses
    name,            // ":name", value without the colon
    char_,           // a plain code point
    escaped_char,    // "\c", value without the backslash
    other_modifier,  // "?" or "+"
    asterisk,        // "*"
    end,             // the end of the input
    invalid_char,    // only in lenient mode
};

struct Token {
    TokenType type = TokenType::invalid_char;
    std::size_t index = 0;  // code point position of the token's first code point
    std::string value;      // UTF-8
};

using TokenList = std::vector<Token>;

enum class TokenizePolicy { strict, lenient };

class Tokenizer {
public:
    Tokenizer(std::u32string_view input, TokenizePolicy policy) : input_(input), policy_(policy) {}

    // https://urlpattern.spec.whatwg.org/#tokenize
    std::expected<TokenList, UrlPatternError> run() &&;

private:
    bool step();
    void name_token();
    void regexp_token();
    bool scan_regexp(std::size_t& position, std::size_t start, int& depth);
    void get_next_code_point();
    void seek_and_get_next_code_point(std::size_t index);
    void add_token(TokenType type, std::size_t next_position, std::size_t value_position,
                   std::size_t value_length);
    void add_token_with_default_length(TokenType type, std::size_t next_position,
                                       std::size_t value_position);
    void add_token_with_default_position_and_length(TokenType type);
    void tokenizing_error(std::size_t next_position, std::size_t value_position);

    std::u32string_view input_;
    TokenizePolicy policy_;
    TokenList tokens_;
    std::size_t index_ = 0;
    std::size_t next_index_ = 0;
    char32_t code_point_ = 0;
    std::optional<UrlPatternError> error_;
};

inline std::expected<TokenList, UrlPatternError> tokenize(std::u32string_view input,
                                                          TokenizePolicy policy) {
    return Tokenizer(input, policy).run();
}

}  // namespace lumi::urlpattern
