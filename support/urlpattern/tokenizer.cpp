/*
 * Splits a pattern string, held as code points in input_, into tokens. run calls step until index_
 * passes the end. Each step reads the code point at index_ through the seek and get helpers, which
 * set code_point_ and next_index_. Each recorded token moves index_ to where the next token
 * starts. Under the strict policy a tokenizing error stores error_ and ends the run; otherwise the
 * bad span becomes an invalid_char token and scanning goes on.
 */
#include "support/urlpattern/tokenizer.hpp"

#include "support/text/ascii.hpp"
#include "support/text/utf8.hpp"
#include "support/urlpattern/identifier.hpp"

namespace lumi::urlpattern {

std::expected<TokenList, UrlPatternError> Tokenizer::run() && {
    // Step 4: one token (or one tokenizing error) per turn until the input is used up.
    while (index_ < input_.size()) {
        // step returns false only after error_ was set, so the dereference has a value.
        if (!step()) return std::unexpected(std::move(*error_));
    }
    // Step 5.
    add_token_with_default_length(TokenType::end, index_, index_);
    return std::move(tokens_);
}

// One turn of step 4 of https://urlpattern.spec.whatwg.org/#tokenize; false after a strict error.
bool Tokenizer::step() {
    seek_and_get_next_code_point(index_);
    switch (code_point_) {
        case U'*':
            add_token_with_default_position_and_length(TokenType::asterisk);
            break;
        case U'+':
        case U'?':
            add_token_with_default_position_and_length(TokenType::other_modifier);
            break;
        case U'\\': {
            // A backslash as the last code point is the error. In lenient mode the backslash alone
            // becomes an invalid_char token and index_ moves past it.
            if (index_ == input_.size() - 1) {
                tokenizing_error(next_index_, index_);
                break;
            }
            std::size_t escaped_index = next_index_;
            get_next_code_point();
            // The token keeps the backslash's position but its value is only the escaped code
            // point: "\+" gives the value "+".
            add_token_with_default_length(TokenType::escaped_char, next_index_, escaped_index);
            break;
        }
        case U'{':
            add_token_with_default_position_and_length(TokenType::open);
            break;
        case U'}':
            add_token_with_default_position_and_length(TokenType::close);
            break;
        case U':':
            name_token();
            break;
        case U'(':
            regexp_token();
            break;
        default:
            add_token_with_default_position_and_length(TokenType::char_);
            break;
    }
    return !error_;
}

// Step 4.7: ":" followed by identifier code points.
void Tokenizer::name_token() {
    std::size_t name_position = next_index_;
    const std::size_t name_start = name_position;
    while (name_position < input_.size()) {
        seek_and_get_next_code_point(name_position);
        // The first code point must be a valid name start and the later ones valid continuations.
        // For example, ":id/" gives the name "id" and leaves index_ on "/".
        if (!is_valid_name_code_point(code_point_, name_position == name_start)) break;
        name_position = next_index_;
    }
    if (name_position <= name_start) {
        // An empty name reports ":" alone as the bad span.
        tokenizing_error(name_start, index_);
        return;
    }
    add_token_with_default_length(TokenType::name, name_position, name_start);
}

// Step 4.8: a balanced, ASCII-only "(...)" whose inner groups are all "(?...)".
void Tokenizer::regexp_token() {
    // The depth counts the "(" already read at index_.
    int depth = 1;
    std::size_t regexp_position = next_index_;
    const std::size_t regexp_start = regexp_position;
    if (!scan_regexp(regexp_position, regexp_start, depth)) return;
    // The input ran out before the group closed.
    if (depth != 0) {
        tokenizing_error(regexp_start, index_);
        return;
    }
    // The minus one drops the closing ")": for "(a)" the start is 1 and the position 3, so the
    // length is 1 and the value is "a"; "()" gives 0 and fails.
    std::size_t regexp_length = regexp_position - regexp_start - 1;
    if (regexp_length == 0) {
        tokenizing_error(regexp_start, index_);
        return;
    }
    add_token(TokenType::regexp, regexp_position, regexp_start, regexp_length);
}

// Step 4.8.5; false when it reported an error (step 4.8.6 then continues the outer loop).
bool Tokenizer::scan_regexp(std::size_t& position, std::size_t start, int& depth) {
    const std::size_t length = input_.size();
    auto fail = [&] {
        tokenizing_error(start, index_);
        return false;
    };
    while (position < length) {
        seek_and_get_next_code_point(position);
        if (!text::is_ascii(code_point_)) return fail();
        // A "?" right after the opening "(" is refused, so "(?x)" fails here.
        if (position == start && code_point_ == U'?') return fail();
        if (code_point_ == U'\\') {
            if (position == length - 1) return fail();
            get_next_code_point();
            // The escaped code point must be ASCII too, and the pair is skipped without touching
            // the depth.
            if (!text::is_ascii(code_point_)) return fail();
            position = next_index_;
            continue;
        }
        if (code_point_ == U')') {
            if (--depth == 0) {
                position = next_index_;
                break;
            }
        } else if (code_point_ == U'(') {
            ++depth;
            if (position == length - 1) return fail();
            std::size_t temporary_position = next_index_;
            get_next_code_point();
            if (code_point_ != U'?') return fail();
            // Peeks past an inner "(" to require "?" and then rewinds, so the "?" is scanned on
            // the next turn; "(a(?:b))" passes, "(a(b))" fails.
            next_index_ = temporary_position;
        }
        position = next_index_;
    }
    // Also returns true when the input ends with the depth above zero; regexp_token checks the
    // depth afterwards.
    return true;
}

// https://urlpattern.spec.whatwg.org/#get-the-next-code-point
void Tokenizer::get_next_code_point() {
    // Does no bounds check, so every caller first checks that next_index_ is inside the input.
    code_point_ = input_[next_index_];
    ++next_index_;
}

// https://urlpattern.spec.whatwg.org/#seek-and-get-the-next-code-point
void Tokenizer::seek_and_get_next_code_point(std::size_t index) {
    next_index_ = index;
    get_next_code_point();
}

// https://urlpattern.spec.whatwg.org/#add-a-token
void Tokenizer::add_token(TokenType type, std::size_t next_position, std::size_t value_position,
                          std::size_t value_length) {
    // The token's index is index_, where the token starts, which can differ from where its value
    // starts.
    tokens_.push_back(
        {type, index_, text::encode_utf8(input_.substr(value_position, value_length))});
    index_ = next_position;
}

// https://urlpattern.spec.whatwg.org/#add-a-token-with-default-length
void Tokenizer::add_token_with_default_length(TokenType type, std::size_t next_position,
                                              std::size_t value_position) {
    add_token(type, next_position, value_position, next_position - value_position);
}

// https://urlpattern.spec.whatwg.org/#add-a-token-with-default-position-and-length
void Tokenizer::add_token_with_default_position_and_length(TokenType type) {
    add_token_with_default_length(type, next_index_, index_);
}

// https://urlpattern.spec.whatwg.org/#process-a-tokenizing-error
void Tokenizer::tokenizing_error(std::size_t next_position, std::size_t value_position) {
    if (policy_ == TokenizePolicy::strict) {
        // The message gives index_, the start of the token being read.
        error_ = UrlPatternError{UrlPatternErrorKind::invalid_pattern_char,
                                 "at code point " + std::to_string(index_) + " of \"" +
                                     text::encode_utf8(input_) + "\""};
        return;
    }
    add_token_with_default_length(TokenType::invalid_char, next_position, value_position);
}

}  // namespace lumi::urlpattern
