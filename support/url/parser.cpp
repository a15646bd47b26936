/*
 * Turns URL text into a Url by running the basic URL parser as a byte-driven state machine.
 * parse_url trims leading and trailing C0 controls and spaces, strips tabs and newlines, and
 * starts a Machine from scheme start with no state override. basic_url_parse skips the trimming
 * and starts from a given override state, writing into an existing Url. Machine keeps a byte
 * pointer, a buffer for the component being read and flags for '@', brackets and ':'. run calls
 * one state method per byte; host text goes to parse_host, and path, query, fragment and
 * credential bytes go to utf8_percent_encode with the set for that component.
 */
#include "support/url/parser.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "support/text/ascii.hpp"
#include "support/text/utf8.hpp"
#include "support/url/host_parser.hpp"
#include "support/url/percent_encoding.hpp"
#include "support/url/scheme.hpp"

namespace lumi::url {

namespace {

// Returned by c() when the pointer is outside the input; bytes come back as 0 to 255, so -1 never
// collides with one.
constexpr int eof = -1;

using text::equal_ignoring_ascii_case;
using text::is_ascii_alpha;
using text::is_ascii_digit;

char ascii_lower(int c) noexcept { return static_cast<char>(text::to_ascii_lower(c)); }

// https://url.spec.whatwg.org/#windows-drive-letter
bool is_windows_drive_letter(std::string_view s) noexcept {
    // '|' is accepted as well as ':', so "C|" is a drive letter here but not a normalized one.
    return s.size() == 2 && is_ascii_alpha(s[0]) && (s[1] == ':' || s[1] == '|');
}

// https://url.spec.whatwg.org/#normalized-windows-drive-letter
bool is_normalized_windows_drive_letter(std::string_view s) noexcept {
    return s.size() == 2 && is_ascii_alpha(s[0]) && s[1] == ':';
}

// https://url.spec.whatwg.org/#start-with-a-windows-drive-letter
bool starts_with_windows_drive_letter(std::string_view s) noexcept {
    if (s.size() < 2 || !is_windows_drive_letter(s.substr(0, 2))) return false;
    // For example "C:/x", "C:#" and "C:" alone start with a drive letter, while "C:x" does not.
    return s.size() == 2 || std::string_view("/\\?#").find(s[2]) != std::string_view::npos;
}

// https://url.spec.whatwg.org/#single-dot-path-segment
bool is_single_dot_segment(std::string_view s) noexcept {
    // Compared ignoring ASCII case, so "%2E" also counts as a single dot.
    return s == "." || equal_ignoring_ascii_case(s, "%2e");
}

// https://url.spec.whatwg.org/#double-dot-path-segment
bool is_double_dot_segment(std::string_view s) noexcept {
    return s == ".." || equal_ignoring_ascii_case(s, ".%2e") ||
           equal_ignoring_ascii_case(s, "%2e.") || equal_ignoring_ascii_case(s, "%2e%2e");
}

// https://url.spec.whatwg.org/#c0-control-or-space
bool is_c0_control_or_space(char c) noexcept { return static_cast<unsigned char>(c) <= 0x20; }

// https://url.spec.whatwg.org/#concept-basic-url-parser (steps 1 to 3)
std::string prepare_input(std::string_view raw, bool trim) {
    // Every later step works byte by byte on this result, never on raw.
    std::string input = text::to_well_formed_utf8(raw);
    // Only parse_url trims; basic_url_parse passes false, so setter input keeps its edge spaces
    // and controls.
    if (trim) {
        const auto first = std::ranges::find_if_not(input, is_c0_control_or_space);
        input.erase(input.begin(), first);
        while (!input.empty() && is_c0_control_or_space(input.back())) input.pop_back();
    }
    // Tab, LF and CR are dropped anywhere, even inside a component, so "ht\ntp:" reads as "http:".
    std::erase_if(input, [](char c) { return c == '\t' || c == '\n' || c == '\r'; });
    return input;
}

// go_on lets run advance the pointer and continue; stop ends the parse successfully without
// reading further.
enum class Flow : std::uint8_t { go_on, stop };
using Step = std::expected<Flow, ParseError>;

std::unexpected<ParseError> fail(ErrorKind kind) { return std::unexpected(ParseError{kind}); }

// The state machine of the basic URL parser over prepared input. The pointer counts bytes:
// every code point that the states compare is ASCII, and the percent-encode sets hold every
// byte of a longer UTF-8 sequence, so working byte by byte gives the code-point results.
// https://url.spec.whatwg.org/#concept-basic-url-parser (steps 4 to 10)
class Machine {
public:
    // special_ is taken from the url's current scheme, which matters under an override because the
    // url already has a scheme before any byte is read.
    Machine(std::string_view input, Url& url, const Url* base,
            std::optional<ParserState> state_override)
        : input_(input),
          url_(url),
          base_(base),
          override_(state_override),
          state_(state_override.value_or(ParserState::scheme_start)),
          special_(url.is_special()) {}

    std::expected<void, ParseError> run() {
        for (;;) {
            const Step step = dispatch();
            if (!step) return std::unexpected(step.error());
            if (*step == Flow::stop) return {};
            // Checked after dispatch, so every parse hands the state at p_ == size() the eof value
            // once; a state that calls go_back at eof puts p_ below size, and its new state then
            // gets eof again.
            if (at_eof()) return {};
            ++p_;
        }
    }

private:
    std::string_view input_;
    Url& url_;
    const Url* base_;
    std::optional<ParserState> override_;
    ParserState state_;
    // Collects the scheme, a credentials chunk, host text, port digits, a path segment or raw
    // query bytes; each state that finishes a component clears it.
    std::string buffer_;
    // Set by the first '@' in the authority; a later '@' prefixes the next credentials chunk with
    // "%40", so "a@b@h" gives username "a%40b".
    bool at_sign_seen_ = false;
    // True between '[' and ']', so the colons of an IPv6 literal are not read as the port
    // separator.
    bool inside_brackets_ = false;
    // Only the first ':' across all credential chunks splits username from password; later colons
    // are encoded into the password.
    bool password_token_seen_ = false;
    // Signed because it can sit at -1: scheme() sets it there and go_back at index 0 moves it
    // there, and run then increments it back to 0.
    std::ptrdiff_t p_ = 0;
    bool special_;  // url_.is_special(), kept up to date by set_scheme: it is asked every byte

    std::ptrdiff_t size() const { return static_cast<std::ptrdiff_t>(input_.size()); }
    bool at_eof() const { return p_ >= size(); }
    // https://url.spec.whatwg.org/#c
    int c() const { return p_ >= 0 && p_ < size() ? static_cast<unsigned char>(input_[p_]) : eof; }
    // https://url.spec.whatwg.org/#remaining
    std::string_view remaining() const {
        // Bytes after the current one; empty when the pointer is on or past the last byte.
        return p_ + 1 < size() ? input_.substr(static_cast<std::size_t>(p_ + 1)) : "";
    }
    std::string_view from_pointer() const {
        // Unlike remaining(), this includes the current byte.
        return p_ < size() ? input_.substr(static_cast<std::size_t>(p_)) : "";
    }
    bool overridden() const { return override_.has_value(); }
    bool special() const { return special_; }
    void set_scheme(std::string scheme) {
        url_.scheme = std::move(scheme);
        special_ = url_.is_special();
    }
    // The end of an authority, host or path segment: EOF, "/", "?", "#", and "\" if special.
    bool ends_component(int ch) const {
        return ch == eof || ch == '/' || ch == '?' || ch == '#' || (special() && ch == '\\');
    }
    PathSegments& segments() {
        // Replacing an opaque path with an empty list lets every caller treat the path as
        // segments.
        if (url_.has_opaque_path()) url_.path = PathSegments{};
        return std::get<PathSegments>(url_.path);
    }
    Flow go(ParserState next) {
        state_ = next;
        return Flow::go_on;
    }
    Flow go_back(ParserState next) {
        // Stepping back makes run's ++p_ land on the same byte, so the next state re-reads it.
        --p_;
        return go(next);
    }
    Flow start_query() {
        // The query becomes present but empty, so "?" alone still yields a query, unlike no '?' at
        // all.
        url_.query.emplace();
        return go(ParserState::query);
    }
    Flow start_fragment() {
        url_.fragment.emplace();
        return go(ParserState::fragment);
    }
    void copy_authority_from_base() {
        // base_ must not be null here; relative() and relative_slash() are only reached after a
        // base was found.
        url_.username = base_->username;
        url_.password = base_->password;
        url_.host = base_->host;
        url_.port = base_->port;
    }

    // https://url.spec.whatwg.org/#shorten-a-urls-path
    void shorten_path() {
        PathSegments& path = segments();
        if (url_.scheme == "file" && path.size() == 1 &&
            is_normalized_windows_drive_letter(path[0])) {
            return;
        }
        if (!path.empty()) path.pop_back();
    }

    Step dispatch() {
        switch (state_) {
            case ParserState::scheme_start:
                return scheme_start();
            case ParserState::scheme:
                return scheme();
            case ParserState::no_scheme:
                return no_scheme();
            case ParserState::special_relative_or_authority:
                return special_relative_or_authority();
            case ParserState::path_or_authority:
                return path_or_authority();
            case ParserState::relative:
                return relative();
            case ParserState::relative_slash:
                return relative_slash();
            case ParserState::special_authority_slashes:
                return special_authority_slashes();
            case ParserState::special_authority_ignore_slashes:
                return special_authority_ignore_slashes();
            case ParserState::authority:
                return authority();
            case ParserState::host:
            case ParserState::hostname:
                return host();
            case ParserState::port:
                return port();
            case ParserState::file:
                return file();
            case ParserState::file_slash:
                return file_slash();
            case ParserState::file_host:
                return file_host();
            case ParserState::path_start:
                return path_start();
            case ParserState::path:
                return path();
            case ParserState::opaque_path:
                return opaque_path();
            case ParserState::query:
                return query();
            case ParserState::fragment:
                return fragment();
        }
        // Only hit by a value outside the listed states; it ends the parse without an error.
        return Flow::stop;
    }

    // https://url.spec.whatwg.org/#scheme-start-state
    Step scheme_start() {
        if (is_ascii_alpha(c())) {
            // Scheme text is lowercased as it is collected, so "HTTP:" yields "http".
            buffer_ += ascii_lower(c());
            return go(ParserState::scheme);
        }
        // Without an override, a non-letter means there is no scheme; stepping back lets no_scheme
        // read this same first byte.
        if (!overridden()) return go_back(ParserState::no_scheme);
        return fail(ErrorKind::state_override_rejected);
    }

    // https://url.spec.whatwg.org/#scheme-state
    Step scheme() {
        const int ch = c();
        if (is_ascii_alpha(ch) || is_ascii_digit(ch) || ch == '+' || ch == '-' || ch == '.') {
            buffer_ += ascii_lower(ch);
            return Flow::go_on;
        }
        if (ch == ':') return scheme_end();
        if (!overridden()) {
            buffer_.clear();
            // Run increments this to 0, so the whole input is re-read without a scheme; for "ab/c"
            // the buffer "ab" is dropped when '/' is seen.
            p_ = -1;  // start over from the first code point
            return go(ParserState::no_scheme);
        }
        return fail(ErrorKind::state_override_rejected);
    }

    // https://url.spec.whatwg.org/#scheme-state (step 2)
    Step scheme_end() {
        if (overridden()) {
            // Special and non-special schemes do not change into each other, and "file" takes
            // no credentials or port.
            if (url_.is_special() != is_special_scheme(buffer_)) return Flow::stop;
            if ((url_.includes_credentials() || url_.port) && buffer_ == "file") {
                return Flow::stop;
            }
            // Under an override, a file URL whose host is empty keeps its scheme.
            if (url_.scheme == "file" && url_.host &&
                std::holds_alternative<EmptyHost>(*url_.host)) {
                return Flow::stop;
            }
        }
        set_scheme(std::move(buffer_));
        buffer_.clear();
        if (overridden()) {
            // Under an override a port that equals the new scheme's default is dropped, e.g.
            // changing http with port 443 to https.
            if (url_.port && url_.port == default_port(url_.scheme)) url_.port.reset();
            return Flow::stop;
        }
        if (url_.scheme == "file") return go(ParserState::file);
        // A special scheme matching the base's scheme may still be relative, so "http:foo" against
        // an http base resolves against it.
        if (special() && base_ != nullptr && base_->scheme == url_.scheme) {
            return go(ParserState::special_relative_or_authority);
        }
        if (special()) return go(ParserState::special_authority_slashes);
        if (remaining().starts_with('/')) {
            ++p_;
            return go(ParserState::path_or_authority);
        }
        // Anything else after a non-special scheme, as in "mailto:x", is an opaque path.
        url_.path = OpaquePathText{};
        return go(ParserState::opaque_path);
    }

    // https://url.spec.whatwg.org/#no-scheme-state
    Step no_scheme() {
        // With no base, or with an opaque-path base, only input starting with '#' can be resolved.
        if (base_ == nullptr || (base_->has_opaque_path() && c() != '#')) {
            return fail(ErrorKind::missing_scheme_non_relative_url);
        }
        // Against an opaque-path base, "#x" copies the scheme, path and query and only sets a new
        // fragment.
        if (base_->has_opaque_path()) {
            set_scheme(base_->scheme);
            url_.path = base_->path;
            url_.query = base_->query;
            return start_fragment();
        }
        // Stepping back lets the relative or file state read the first byte again.
        return go_back(base_->scheme != "file" ? ParserState::relative : ParserState::file);
    }

    // https://url.spec.whatwg.org/#special-relative-or-authority-state
    Step special_relative_or_authority() {
        // Two slashes after a scheme that matches the base start an authority; anything else is
        // relative to the base.
        if (c() == '/' && remaining().starts_with('/')) {
            ++p_;
            return go(ParserState::special_authority_ignore_slashes);
        }
        return go_back(ParserState::relative);
    }

    // https://url.spec.whatwg.org/#path-or-authority-state
    Step path_or_authority() {
        if (c() == '/') return go(ParserState::authority);
        return go_back(ParserState::path);
    }

    // https://url.spec.whatwg.org/#relative-state
    Step relative() {
        // base_ is not null here: no_scheme and special_relative_or_authority only come here after
        // checking it.
        set_scheme(base_->scheme);
        const int ch = c();
        if (ch == '/' || (special() && ch == '\\')) return go(ParserState::relative_slash);
        copy_authority_from_base();
        url_.path = base_->path;
        url_.query = base_->query;
        if (ch == '?') return start_query();
        if (ch == '#') return start_fragment();
        if (ch != eof) {
            url_.query.reset();
            shorten_path();
            return go_back(ParserState::path);
        }
        // At eof the result is the base with its fragment dropped.
        return Flow::go_on;
    }

    // https://url.spec.whatwg.org/#relative-slash-state
    Step relative_slash() {
        const int ch = c();
        // For special schemes a second slash or backslash starts the authority, skipping any
        // further slashes.
        if (special() && (ch == '/' || ch == '\\')) {
            return go(ParserState::special_authority_ignore_slashes);
        }
        if (ch == '/') return go(ParserState::authority);
        // Only the base's authority is kept; its path is not copied, so "/x" yields a path built
        // from "x" alone.
        copy_authority_from_base();
        return go_back(ParserState::path);
    }

    // https://url.spec.whatwg.org/#special-authority-slashes-state
    Step special_authority_slashes() {
        if (c() == '/' && remaining().starts_with('/')) {
            ++p_;
            return go(ParserState::special_authority_ignore_slashes);
        }
        // Missing slashes are tolerated: "http:h" steps back and reads "h" as the authority.
        return go_back(ParserState::special_authority_ignore_slashes);
    }

    // https://url.spec.whatwg.org/#special-authority-ignore-slashes-state
    Step special_authority_ignore_slashes() {
        // Slashes and backslashes are skipped one by one until another byte appears, which is
        // re-read as the authority.
        if (c() != '/' && c() != '\\') return go_back(ParserState::authority);
        return Flow::go_on;
    }

    // https://url.spec.whatwg.org/#authority-state
    Step authority() {
        const int ch = c();
        if (ch == '@') {
            // At the second '@' this prefix stands for the earlier '@' that now belongs to the
            // credentials.
            if (at_sign_seen_) buffer_.insert(0, "%40");
            at_sign_seen_ = true;
            take_credentials();
            return Flow::go_on;
        }
        if (ends_component(ch)) {
            if (at_sign_seen_ && buffer_.empty()) return fail(ErrorKind::host_missing);
            // Rewinds over the buffered text plus the current byte: for "host/" with p_ on '/', p_
            // drops by 5 to just before 'h', and run's increment lands on 'h' for the host state.
            p_ -= static_cast<std::ptrdiff_t>(buffer_.size()) + 1;
            buffer_.clear();
            return go(ParserState::host);
        }
        buffer_ += static_cast<char>(ch);
        return Flow::go_on;
    }

    // https://url.spec.whatwg.org/#authority-state (step 1.4)
    void take_credentials() {
        // Each byte is encoded alone; multi-byte UTF-8 still comes out whole because the userinfo
        // set holds every non-ASCII byte.
        for (const char cp : buffer_) {
            if (cp == ':' && !password_token_seen_) {
                password_token_seen_ = true;
                continue;
            }
            std::string& target = password_token_seen_ ? url_.password : url_.username;
            utf8_percent_encode(std::string_view(&cp, 1), EncodeSet::userinfo, target);
        }
        buffer_.clear();
    }

    // https://url.spec.whatwg.org/#host-state
    Step host() {
        const int ch = c();
        // When setting the host of a file URL, the file host state handles it instead.
        if (overridden() && url_.scheme == "file") return go_back(ParserState::file_host);
        if (ch == ':' && !inside_brackets_) {
            if (buffer_.empty()) return fail(ErrorKind::host_missing);
            // The hostname setter may not carry a port, so a ':' outside brackets rejects it.
            if (override_ == ParserState::hostname) return fail(ErrorKind::state_override_rejected);
            if (auto set = set_host(); !set) return std::unexpected(set.error());
            return go(ParserState::port);
        }
        if (ends_component(ch)) {
            // Steps back so path_start sees the byte that ended the host.
            --p_;
            if (special() && buffer_.empty()) return fail(ErrorKind::host_missing);
            // Under an override an empty host is refused while the url still has credentials or a
            // port.
            if (overridden() && buffer_.empty() && (url_.includes_credentials() || url_.port)) {
                return fail(ErrorKind::state_override_rejected);
            }
            if (auto set = set_host(); !set) return std::unexpected(set.error());
            // state_ is set even when stopping, so an override parse ends with path_start as its
            // state.
            state_ = ParserState::path_start;
            return overridden() ? Flow::stop : Flow::go_on;
        }
        if (ch == '[') inside_brackets_ = true;
        if (ch == ']') inside_brackets_ = false;
        buffer_ += static_cast<char>(ch);
        return Flow::go_on;
    }

    std::expected<void, ParseError> set_host() {
        // Passes whether the scheme is non-special, so host parsing can follow the rules for
        // non-special schemes.
        auto parsed = parse_host(buffer_, !special());
        if (!parsed) return std::unexpected(parsed.error());
        url_.host = std::move(*parsed);
        buffer_.clear();
        return {};
    }

    // https://url.spec.whatwg.org/#port-state
    Step port() {
        const int ch = c();
        if (is_ascii_digit(ch)) {
            buffer_ += static_cast<char>(ch);
            return Flow::go_on;
        }
        if (!ends_component(ch) && !overridden()) return fail(ErrorKind::port_invalid);
        if (!buffer_.empty()) {
            std::uint32_t value = 0;
            for (const char digit : buffer_) {
                // Checked after every digit, so the uint32 never overflows; "65535" is kept while
                // "65536" fails on its last digit, and leading zeros as in "0080" give 80.
                value = value * 10 + static_cast<std::uint32_t>(digit - '0');
                if (value > 0xFFFF) return fail(ErrorKind::port_out_of_range);
            }
            const auto number = static_cast<std::uint16_t>(value);
            url_.port = number == default_port(url_.scheme) ? std::nullopt
                                                            : std::optional<std::uint16_t>(number);
            buffer_.clear();
            if (overridden()) return Flow::stop;
        }
        // An override that reaches here read no digits at all, which rejects the setter.
        if (overridden()) return fail(ErrorKind::state_override_rejected);
        // Steps back so path_start sees the byte that ended the port.
        return go_back(ParserState::path_start);
    }

    // https://url.spec.whatwg.org/#file-state
    Step file() {
        set_scheme("file");
        // The host is set empty first and only replaced by the base's host when there is a file
        // base.
        url_.host = EmptyHost{};
        const int ch = c();
        if (ch == '/' || ch == '\\') return go(ParserState::file_slash);
        // Without a file base the path is read from this byte on.
        if (base_ == nullptr || base_->scheme != "file") return go_back(ParserState::path);
        url_.host = base_->host;
        url_.path = base_->path;
        url_.query = base_->query;
        if (ch == '?') return start_query();
        if (ch == '#') return start_fragment();
        if (ch != eof) {
            url_.query.reset();
            // Relative input that starts with a drive letter, like "C:/x", starts a fresh path
            // instead of shortening the base path.
            if (!starts_with_windows_drive_letter(from_pointer())) {
                shorten_path();
            } else {
                url_.path = PathSegments{};
            }
            return go_back(ParserState::path);
        }
        // At eof the result is the base with its fragment dropped.
        return Flow::go_on;
    }

    // https://url.spec.whatwg.org/#file-slash-state
    Step file_slash() {
        const int ch = c();
        if (ch == '/' || ch == '\\') return go(ParserState::file_host);
        if (base_ != nullptr && base_->scheme == "file") {
            url_.host = base_->host;
            const auto* base_path = std::get_if<PathSegments>(&base_->path);
            if (!starts_with_windows_drive_letter(from_pointer()) && base_path != nullptr &&
                !base_path->empty() && is_normalized_windows_drive_letter(base_path->front())) {
                segments().push_back(base_path->front());
            }
        }
        return go_back(ParserState::path);
    }

    // https://url.spec.whatwg.org/#file-host-state
    Step file_host() {
        const int ch = c();
        if (!(ch == eof || ch == '/' || ch == '\\' || ch == '?' || ch == '#')) {
            buffer_ += static_cast<char>(ch);
            return Flow::go_on;
        }
        --p_;
        // A drive letter where the host would be ("file://C:/") starts the path instead.
        if (!overridden() && is_windows_drive_letter(buffer_)) return go(ParserState::path);
        if (buffer_.empty()) {
            url_.host = EmptyHost{};
            if (overridden()) return Flow::stop;
            return go(ParserState::path_start);
        }
        auto parsed = parse_host(buffer_, !special());
        if (!parsed) return std::unexpected(parsed.error());
        // A parsed "localhost" is stored as the empty host.
        if (*parsed == Host{Domain{"localhost"}}) *parsed = EmptyHost{};
        url_.host = std::move(*parsed);
        if (overridden()) return Flow::stop;
        buffer_.clear();
        return go(ParserState::path_start);
    }

    // https://url.spec.whatwg.org/#path-start-state
    Step path_start() {
        const int ch = c();
        // For special schemes the separator after the host is consumed; any other byte is re-read
        // as the first byte of the path.
        if (special()) {
            state_ = ParserState::path;
            if (ch != '/' && ch != '\\') --p_;
            return Flow::go_on;
        }
        // Without an override, '?' or '#' right after a non-special authority starts the query or
        // fragment with an empty path.
        if (!overridden() && ch == '?') return start_query();
        if (!overridden() && ch == '#') return start_fragment();
        if (ch != eof) {
            state_ = ParserState::path;
            if (ch != '/') --p_;
            return Flow::go_on;
        }
        // Under an override at eof, a url with no host gets one empty segment.
        if (overridden() && !url_.host) segments().emplace_back();
        return Flow::go_on;
    }

    // https://url.spec.whatwg.org/#path-state
    Step path() {
        const int ch = c();
        const bool slash = ch == '/' || (special() && ch == '\\');
        // Under an override '?' and '#' stay in the path and are percent-encoded with the other
        // path bytes.
        if (!(ch == eof || slash || (!overridden() && (ch == '?' || ch == '#')))) {
            const char byte = static_cast<char>(ch);
            utf8_percent_encode(std::string_view(&byte, 1), EncodeSet::path, buffer_);
            return Flow::go_on;
        }
        end_path_segment(slash);
        if (ch == '?') return start_query();
        if (ch == '#') return start_fragment();
        return Flow::go_on;
    }

    // https://url.spec.whatwg.org/#path-state (steps 1.2 to 1.5)
    void end_path_segment(bool slash) {
        // A ".." not followed by a slash leaves a trailing empty segment: segments "a", "b" then
        // ".." at eof become "a", "".
        if (is_double_dot_segment(buffer_)) {
            shorten_path();
            if (!slash) segments().emplace_back();
        } else if (is_single_dot_segment(buffer_)) {
            if (!slash) segments().emplace_back();
        } else {
            PathSegments& path = segments();
            // A first file segment like "C|" is rewritten to "C:".
            if (url_.scheme == "file" && path.empty() && is_windows_drive_letter(buffer_)) {
                buffer_[1] = ':';
            }
            path.push_back(std::move(buffer_));
        }
        buffer_.clear();
    }

    // https://url.spec.whatwg.org/#cannot-be-a-base-url-path-state
    Step opaque_path() {
        const int ch = c();
        if (ch == '?') return start_query();
        if (ch == '#') return start_fragment();
        // Reset when the current path is a segment list rather than opaque text.
        if (!url_.has_opaque_path()) url_.path = OpaquePathText{};
        auto& path = std::get<OpaquePathText>(url_.path);
        if (ch == ' ') {
            // A space just before the query or fragment would be lost as trailing space.
            const std::string_view rest = remaining();
            path += rest.starts_with('?') || rest.starts_with('#') ? "%20" : " ";
        } else if (ch != eof) {
            const char byte = static_cast<char>(ch);
            // Only C0 controls and the non-ASCII bytes in that set are encoded; other bytes of an
            // opaque path are copied as they are.
            utf8_percent_encode(std::string_view(&byte, 1), EncodeSet::c0_control, path);
        }
        return Flow::go_on;
    }

    // https://url.spec.whatwg.org/#query-state
    Step query() {
        const int ch = c();
        // Query bytes are buffered raw and encoded together once the query ends; under an override
        // '#' stays in the query.
        if ((!overridden() && ch == '#') || ch == eof) {
            // Special schemes use a separate query encode set from non-special ones.
            const EncodeSet set = special() ? EncodeSet::special_query : EncodeSet::query;
            if (!url_.query) url_.query.emplace();
            utf8_percent_encode(buffer_, set, *url_.query);
            buffer_.clear();
            if (ch == '#') return start_fragment();
            return Flow::go_on;
        }
        buffer_ += static_cast<char>(ch);
        return Flow::go_on;
    }

    // https://url.spec.whatwg.org/#fragment-state
    Step fragment() {
        const int ch = c();
        if (ch != eof) {
            if (!url_.fragment) url_.fragment.emplace();
            const char byte = static_cast<char>(ch);
            // Fragment bytes are encoded one at a time as they arrive, not buffered.
            utf8_percent_encode(std::string_view(&byte, 1), EncodeSet::fragment, *url_.fragment);
        }
        return Flow::go_on;
    }
};

}  // namespace

// https://url.spec.whatwg.org/#concept-url-parser
std::expected<Url, ParseError> parse_url(std::string_view input, const Url* base) {
    // Each call parses into a fresh Url, which is returned only when the whole machine run
    // succeeds.
    const std::string prepared = prepare_input(input, true);
    Url url;
    auto result = Machine(prepared, url, base, std::nullopt).run();
    if (!result) return std::unexpected(result.error());
    return url;
}

// https://url.spec.whatwg.org/#concept-basic-url-parser (given a url and a state override)
std::expected<void, ParseError> basic_url_parse(std::string_view input, Url& url,
                                                ParserState state_override) {
    // The input is not trimmed, and the state override decides which component the machine writes
    // into url.
    const std::string prepared = prepare_input(input, false);
    return Machine(prepared, url, nullptr, state_override).run();
}

}  // namespace lumi::url
