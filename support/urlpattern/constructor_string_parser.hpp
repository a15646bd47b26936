/*
 * Holds the state of one constructor string parse: the decoded input, its tokens, the record being
 * filled and the cursor fields. States run from init towards done and may jump back through
 * `rewind`. `run` is rvalue-qualified because it moves the finished record out, leaving the parser
 * spent.
 */
#pragma once
// https://urlpattern.spec.whatwg.org/#constructor-string-parsing: splits the shorthand
// "https://example.com/*" form into an init record of component patterns.

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "support/urlpattern/error.hpp"
#include "support/urlpattern/init.hpp"
#include "support/urlpattern/tokenizer.hpp"

namespace lumi::urlpattern {

class ConstructorStringParser {
public:
    enum class State {
        init,
        protocol,
        authority,
        username,
        password,
        hostname,
        port,
        pathname,
        search,
        hash,
        done,
    };

    // Token indexes must be code point positions into `input`.
    ConstructorStringParser(std::u32string input, TokenList tokens)
        : input_(std::move(input)), tokens_(std::move(tokens)) {}

    // https://urlpattern.spec.whatwg.org/#parse-a-constructor-string
    std::expected<UrlPatternInit, UrlPatternError> run() &&;

private:
    bool end_of_input();
    std::expected<void, UrlPatternError> step();
    void change_state(State new_state, std::size_t skip);
    void rewind();
    void rewind_and_set_state(State state);
    const Token& safe_token(std::size_t index) const;
    bool is_non_special_pattern_char(std::size_t index, std::string_view value) const;
    bool is_protocol_suffix() const;
    bool next_is_authority_slashes() const;
    bool is_identity_terminator() const;
    bool is_password_prefix() const;
    bool is_port_prefix() const;
    bool is_pathname_start() const;
    bool is_search_prefix() const;
    bool is_hash_prefix() const;
    bool is_group_open() const;
    bool is_group_close() const;
    bool is_ipv6_open() const;
    bool is_ipv6_close() const;
    std::string make_component_string() const;
    std::expected<void, UrlPatternError> compute_protocol_matches_special_scheme_flag();

    std::u32string input_;
    TokenList tokens_;
    UrlPatternInit result_;
    // Token index at which the current component's text begins.
    std::size_t component_start_ = 0;
    std::size_t token_index_ = 0;
    // How far the main loop advances after a step: 1 normally, 0 after a state change or rewind.
    std::size_t token_increment_ = 1;
    // Nesting depth of "{...}" groups; separators inside them are ignored.
    std::size_t group_depth_ = 0;
    // Nesting depth of "[...]" in the hostname, so colons inside it are not port prefixes.
    std::size_t hostname_ipv6_bracket_depth_ = 0;
    // Set once the protocol compiles to a pattern matching a special scheme; it decides the
    // default pathname and whether an authority follows.
    bool protocol_matches_special_scheme_ = false;
    State state_ = State::init;
};

std::expected<UrlPatternInit, UrlPatternError> parse_constructor_string(std::string_view input);

}  // namespace lumi::urlpattern
