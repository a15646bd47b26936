#pragma once
// https://urlpattern.spec.whatwg.org/#url-pattern-struct: a compiled URL pattern, its
// compilation from a constructor string or an init record, and matching.
//
// A UrlPattern is immutable once compiled: share it (e.g. through a std::shared_ptr<const
// UrlPattern>) and call test()/exec() from any number of threads at once; a copy shares the
// compiled form. A component made of fixed text, named groups without a regexp and wildcards is
// matched in time linear in the input without a regular-expression engine; only a custom regexp
// group "(...)" uses one. The compiled components, with the tokenizer, the parsers and the engine
// behind them, are this library's own: this header holds only what its callers use.

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "support/url/url_record.hpp"
#include "support/urlpattern/error.hpp"
#include "support/urlpattern/init.hpp"

namespace lumi::urlpattern {

namespace detail {
struct CompiledComponents;  // the eight compiled components
}  // namespace detail

// https://urlpattern.spec.whatwg.org/#dictdef-urlpatternoptions
struct Options {
    bool ignore_case = false;
};

using UrlPatternInput = std::variant<std::string, UrlPatternInit>;

// https://urlpattern.spec.whatwg.org/#dictdef-urlpatterncomponentresult
struct ComponentResult {
    std::string input;
    // In the order of the component's groups; a group that took no part holds nothing.
    std::vector<std::pair<std::string, std::optional<std::string>>> groups;
};

// https://urlpattern.spec.whatwg.org/#dictdef-urlpatternresult
struct UrlPatternResult {
    std::vector<UrlPatternInput> inputs;
    ComponentResult protocol;
    ComponentResult username;
    ComponentResult password;
    ComponentResult hostname;
    ComponentResult port;
    ComponentResult pathname;
    ComponentResult search;
    ComponentResult hash;
};

class UrlPattern {
public:
    // The component pattern strings, normalised.
    const std::string& protocol() const noexcept;
    const std::string& username() const noexcept;
    const std::string& password() const noexcept;
    const std::string& hostname() const noexcept;
    const std::string& port() const noexcept;
    const std::string& pathname() const noexcept;
    const std::string& search() const noexcept;
    const std::string& hash() const noexcept;
    // https://urlpattern.spec.whatwg.org/#url-pattern-has-regexp-groups
    bool has_regexp_groups() const noexcept;

    // Matches a parsed URL; parses nothing.
    bool test(const url::Url& url) const;
    // Parses `input` against `base` first; an address that does not parse matches nothing.
    bool test(std::string_view input, std::optional<std::string_view> base = {}) const;
    bool test(const UrlPatternInit& input) const;

    std::optional<UrlPatternResult> exec(const url::Url& url) const;
    std::optional<UrlPatternResult> exec(std::string_view input,
                                         std::optional<std::string_view> base = {}) const;
    std::optional<UrlPatternResult> exec(const UrlPatternInit& input) const;

private:
    friend std::expected<UrlPattern, UrlPatternError> compile_url_pattern(const UrlPatternInit&,
                                                                          Options);
    explicit UrlPattern(std::shared_ptr<const detail::CompiledComponents> compiled) noexcept
        : compiled_(std::move(compiled)) {}

    std::shared_ptr<const detail::CompiledComponents> compiled_;
};

// https://urlpattern.spec.whatwg.org/#url-pattern-create with a constructor string.
std::expected<UrlPattern, UrlPatternError> parse_url_pattern(
    std::string_view constructor_string, std::optional<std::string_view> base_url = {},
    Options options = {});

// https://urlpattern.spec.whatwg.org/#url-pattern-create with an init record.
std::expected<UrlPattern, UrlPatternError> parse_url_pattern(const UrlPatternInit& init,
                                                             Options options = {});

// Steps 4 onwards of the same: compiles an init record (which has no base URL or has it set).
std::expected<UrlPattern, UrlPatternError> compile_url_pattern(const UrlPatternInit& init,
                                                               Options options);

}  // namespace lumi::urlpattern
