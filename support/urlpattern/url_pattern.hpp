#pragma once
// https://urlpattern.spec.whatwg.org/#url-pattern-struct: a compiled URL pattern, its
// compilation from a constructor string or an init record, and matching.
//
// A UrlPattern is immutable once compiled: share it (e.g. through a std::shared_ptr<const
// UrlPattern>) and call test()/exec() from any number of threads at once. A component made of
// fixed text, named groups without a regexp and wildcards is matched in time linear in the input
// without a regular-expression engine; only a custom regexp group "(...)" uses one.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "support/url/url_record.hpp"
#include "support/urlpattern/component.hpp"
#include "support/urlpattern/error.hpp"
#include "support/urlpattern/init.hpp"

namespace lumi::urlpattern {

struct ComponentValues;  // the eight component texts being matched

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
    const std::string& protocol() const noexcept { return protocol_.pattern_string(); }
    const std::string& username() const noexcept { return username_.pattern_string(); }
    const std::string& password() const noexcept { return password_.pattern_string(); }
    const std::string& hostname() const noexcept { return hostname_.pattern_string(); }
    const std::string& port() const noexcept { return port_.pattern_string(); }
    const std::string& pathname() const noexcept { return pathname_.pattern_string(); }
    const std::string& search() const noexcept { return search_.pattern_string(); }
    const std::string& hash() const noexcept { return hash_.pattern_string(); }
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
    // The eight components in the order of the record.
    explicit UrlPattern(std::vector<Component> components);
    bool matches(const ComponentValues& values) const;
    std::optional<UrlPatternResult> exec_values(const ComponentValues& values,
                                                std::vector<UrlPatternInput> inputs) const;

    Component protocol_;
    Component username_;
    Component password_;
    Component hostname_;
    Component port_;
    Component pathname_;
    Component search_;
    Component hash_;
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
