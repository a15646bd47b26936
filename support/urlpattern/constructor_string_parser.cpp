/*
 * Splits a constructor string into an init record. The input is decoded to code points, tokenized
 * leniently, then walked token by token with a state machine. A state's text runs from
 * `component_start_` up to the token that ends it. `change_state` stores that text in the state's
 * field, fills defaults for components the shorthand skipped, and moves the start past the
 * separator. `rewind` goes back to the start so the same tokens are read again under a new state.
 * The protocol text is compiled and matched against the special schemes, because that decides
 * whether an authority follows.
 */
#include "support/urlpattern/constructor_string_parser.hpp"

#include "support/text/utf8.hpp"
#include "support/urlpattern/canonicalize.hpp"
#include "support/urlpattern/component.hpp"
#include "support/urlpattern/special_scheme.hpp"

namespace lumi::urlpattern {
namespace {

using State = ConstructorStringParser::State;

// The record field that a state's component string goes to.
std::optional<std::string>* field_of(UrlPatternInit& init, State state) {
    // Init, authority and done have no field of their own, so leaving them stores nothing.
    switch (state) {
        case State::protocol:
            return &init.protocol;
        case State::username:
            return &init.username;
        case State::password:
            return &init.password;
        case State::hostname:
            return &init.hostname;
        case State::port:
            return &init.port;
        case State::pathname:
            return &init.pathname;
        case State::search:
            return &init.search;
        case State::hash:
            return &init.hash;
        default:
            return nullptr;
    }
}

template <class... States>
bool is_one_of(State state, States... states) {
    return ((state == states) || ...);
}

}  // namespace

std::expected<UrlPatternInit, UrlPatternError> ConstructorStringParser::run() && {
    // Step 2.
    while (token_index_ < tokens_.size()) {
        // Reset on every pass; `change_state` and `rewind` set it to 0 so the token they land on
        // is read again rather than skipped.
        token_increment_ = 1;
        if (tokens_[token_index_].type == TokenType::end) {
            // `end_of_input` may rewind and switch state instead of finishing, in which case the
            // loop rescans from the new position.
            if (end_of_input()) break;
            continue;
        }
        if (auto stepped = step(); !stepped) return std::unexpected(std::move(stepped.error()));
    }
    // Step 3: a hostname without a port means the scheme's default port.
    if (result_.hostname && !result_.port) result_.port = std::string();
    return std::move(result_);
}

// Step 2.2; true when parsing is done.
bool ConstructorStringParser::end_of_input() {
    if (state_ == State::init) {
        // No protocol was found: the pattern is relative and starts at the pathname, the
        // search or the hash.
        rewind();
        // For example, "/foo?x" ends still in init because no ":" appeared; scanning restarts at
        // token 0 as a pathname with skip 0, so the "/" stays in it. "#x" goes to hash with skip
        // 1, dropping the "#".
        if (is_hash_prefix())
            change_state(State::hash, 1);
        else if (is_search_prefix())
            change_state(State::search, 1);
        else
            change_state(State::pathname, 0);
        // The increment is 0 after `change_state` or `rewind`, so this leaves the index on the new
        // component's first token.
        token_index_ += token_increment_;
        return false;
    }
    if (state_ == State::authority) {
        // No "@" was found, so there is no username or password.
        rewind_and_set_state(State::hostname);
        token_index_ += token_increment_;
        return false;
    }
    // Storing the final component happens here. Moving to done fills no defaults.
    change_state(State::done, 0);
    return true;
}

// Steps 2.3 to 2.6 for a token that is not the end.
std::expected<void, UrlPatternError> ConstructorStringParser::step() {
    // Component boundaries never lie inside "{...}".
    if (is_group_open()) {
        // The "{" stays part of the component text; no separator is looked for until its matching
        // "}".
        ++group_depth_;
        token_index_ += token_increment_;
        return {};
    }
    if (group_depth_ > 0) {
        if (is_group_close()) {
            // The closing token then falls through to the state checks like any other token.
            --group_depth_;
        } else {
            token_index_ += token_increment_;
            return {};
        }
    }
    switch (state_) {
        case State::init:
            if (is_protocol_suffix()) rewind_and_set_state(State::protocol);
            break;
        case State::protocol:
            if (is_protocol_suffix()) {
                // The protocol must be compiled before the next state is chosen. A compile error
                // aborts the whole parse.
                if (auto computed = compute_protocol_matches_special_scheme_flag(); !computed)
                    return computed;
                State next_state = State::pathname;
                std::size_t skip = 1;
                if (next_is_authority_slashes()) {
                    next_state = State::authority;
                    // Skips ":" and both slashes, so the authority starts right after "//".
                    skip = 3;
                } else if (protocol_matches_special_scheme_) {
                    // A special scheme without "//", as in "https:example.com", still reads an
                    // authority.
                    next_state = State::authority;
                }
                change_state(next_state, skip);
            }
            break;
        case State::authority:
            // An "@" means the authority read so far holds user info, so it is rescanned as the
            // username. Any other separator means there is none, and it is rescanned as the
            // hostname.
            if (is_identity_terminator())
                rewind_and_set_state(State::username);
            else if (is_pathname_start() || is_search_prefix() || is_hash_prefix())
                rewind_and_set_state(State::hostname);
            break;
        case State::username:
            if (is_password_prefix())
                change_state(State::password, 1);
            else if (is_identity_terminator())
                change_state(State::hostname, 1);
            break;
        case State::password:
            if (is_identity_terminator()) change_state(State::hostname, 1);
            break;
        case State::hostname:
            // Bracket depth keeps the colons of "[::1]" from being taken as the port prefix.
            if (is_ipv6_open())
                ++hostname_ipv6_bracket_depth_;
            else if (is_ipv6_close())
                --hostname_ipv6_bracket_depth_;
            else if (is_port_prefix() && hostname_ipv6_bracket_depth_ == 0)
                change_state(State::port, 1);
            else if (is_pathname_start())
                change_state(State::pathname, 0);
            else if (is_search_prefix())
                change_state(State::search, 1);
            else if (is_hash_prefix())
                change_state(State::hash, 1);
            break;
        case State::port:
            // Skip 0 keeps the "/" inside the pathname.
            if (is_pathname_start())
                change_state(State::pathname, 0);
            else if (is_search_prefix())
                change_state(State::search, 1);
            else if (is_hash_prefix())
                change_state(State::hash, 1);
            break;
        case State::pathname:
            if (is_search_prefix())
                change_state(State::search, 1);
            else if (is_hash_prefix())
                change_state(State::hash, 1);
            break;
        case State::search:
            if (is_hash_prefix()) change_state(State::hash, 1);
            break;
        case State::hash:
        case State::done:
            break;
    }
    // After a state change this adds 0.
    token_index_ += token_increment_;
    return {};
}

// https://urlpattern.spec.whatwg.org/#change-state
void ConstructorStringParser::change_state(State new_state, std::size_t skip) {
    // Stores the text of the state being left.
    if (auto* field = field_of(result_, state_)) *field = make_component_string();
    if (state_ != State::init && new_state != State::done) {
        // Components skipped over by the shorthand get their defaults.
        if (is_one_of(state_, State::protocol, State::authority, State::username,
                      State::password) &&
            is_one_of(new_state, State::port, State::pathname, State::search, State::hash) &&
            !result_.hostname)
            result_.hostname = std::string();
        if (is_one_of(state_, State::protocol, State::authority, State::username, State::password,
                      State::hostname, State::port) &&
            is_one_of(new_state, State::search, State::hash) && !result_.pathname)
            result_.pathname = protocol_matches_special_scheme_ ? "/" : "";
        if (is_one_of(state_, State::protocol, State::authority, State::username, State::password,
                      State::hostname, State::port, State::pathname) &&
            new_state == State::hash && !result_.search)
            result_.search = std::string();
    }
    state_ = new_state;
    // The component starts after the skipped separator. The zero increment makes the next pass
    // read that first token.
    token_index_ += skip;
    component_start_ = token_index_;
    token_increment_ = 0;
}

// https://urlpattern.spec.whatwg.org/#rewind
void ConstructorStringParser::rewind() {
    token_index_ = component_start_;
    token_increment_ = 0;
}

// https://urlpattern.spec.whatwg.org/#rewind-and-set-state
void ConstructorStringParser::rewind_and_set_state(State state) {
    rewind();
    state_ = state;
}

// https://urlpattern.spec.whatwg.org/#get-a-safe-token
const Token& ConstructorStringParser::safe_token(std::size_t index) const {
    // Past the end, lookahead such as `token_index_ + 2` reads the last token instead of going out
    // of range.
    if (index < tokens_.size()) return tokens_[index];
    return tokens_.back();
}

// https://urlpattern.spec.whatwg.org/#is-a-non-special-pattern-char
bool ConstructorStringParser::is_non_special_pattern_char(std::size_t index,
                                                          std::string_view value) const {
    const Token& token = safe_token(index);
    if (token.value != value) return false;
    // Pattern syntax tokens such as names, regexps or asterisks never count as separators, even
    // when their value matches.
    return token.type == TokenType::char_ || token.type == TokenType::escaped_char ||
           token.type == TokenType::invalid_char;
}

bool ConstructorStringParser::is_protocol_suffix() const {
    return is_non_special_pattern_char(token_index_, ":");
}

bool ConstructorStringParser::next_is_authority_slashes() const {
    return is_non_special_pattern_char(token_index_ + 1, "/") &&
           is_non_special_pattern_char(token_index_ + 2, "/");
}

bool ConstructorStringParser::is_identity_terminator() const {
    return is_non_special_pattern_char(token_index_, "@");
}

bool ConstructorStringParser::is_password_prefix() const {
    return is_non_special_pattern_char(token_index_, ":");
}

bool ConstructorStringParser::is_port_prefix() const {
    // The same ":" test serves as protocol suffix, password prefix or port prefix depending on the
    // state that calls it.
    return is_non_special_pattern_char(token_index_, ":");
}

bool ConstructorStringParser::is_pathname_start() const {
    return is_non_special_pattern_char(token_index_, "/");
}

// https://urlpattern.spec.whatwg.org/#is-a-search-prefix: a "?" is a modifier after a group,
// and the start of the search everywhere else.
bool ConstructorStringParser::is_search_prefix() const {
    if (is_non_special_pattern_char(token_index_, "?")) return true;
    // A "?" that is not a plain char token is a modifier token; it may still start the search.
    if (tokens_[token_index_].value != "?") return false;
    if (token_index_ == 0) return true;
    const Token& previous = safe_token(token_index_ - 1);
    // For example, in ":id?" the "?" follows a name token and makes the group optional.
    return !(previous.type == TokenType::name || previous.type == TokenType::regexp ||
             previous.type == TokenType::close || previous.type == TokenType::asterisk);
}

bool ConstructorStringParser::is_hash_prefix() const {
    return is_non_special_pattern_char(token_index_, "#");
}

bool ConstructorStringParser::is_group_open() const {
    return tokens_[token_index_].type == TokenType::open;
}

bool ConstructorStringParser::is_group_close() const {
    return tokens_[token_index_].type == TokenType::close;
}

bool ConstructorStringParser::is_ipv6_open() const {
    return is_non_special_pattern_char(token_index_, "[");
}

bool ConstructorStringParser::is_ipv6_close() const {
    return is_non_special_pattern_char(token_index_, "]");
}

// https://urlpattern.spec.whatwg.org/#make-a-component-string
std::string ConstructorStringParser::make_component_string() const {
    const Token& token = tokens_[token_index_];
    const std::size_t start = safe_token(component_start_).index;
    // Token indexes are code point positions in `input_`. The result spans from the start token up
    // to, but not including, the current token: at the ":" of "https:" it covers positions 0 to 5,
    // giving "https".
    return text::encode_utf8(std::u32string_view(input_).substr(start, token.index - start));
}

// https://urlpattern.spec.whatwg.org/#compute-protocol-matches-a-special-scheme-flag
std::expected<void, UrlPatternError>
ConstructorStringParser::compute_protocol_matches_special_scheme_flag() {
    auto component =
        Component::compile(make_component_string(), canonicalize_protocol, default_options);
    if (!component) return std::unexpected(std::move(component.error()));
    if (protocol_component_matches_special_scheme(*component))
        protocol_matches_special_scheme_ = true;
    return {};
}

std::expected<UrlPatternInit, UrlPatternError> parse_constructor_string(std::string_view input) {
    std::u32string code_points = text::decode_utf8(input);
    // The lenient policy turns characters the strict tokenizer would reject into invalid_char
    // tokens, which `is_non_special_pattern_char` still accepts.
    auto tokens = tokenize(code_points, TokenizePolicy::lenient);
    if (!tokens) return std::unexpected(std::move(tokens.error()));
    return ConstructorStringParser(std::move(code_points), std::move(*tokens)).run();
}

}  // namespace lumi::urlpattern
