#pragma once
// https://urlpattern.spec.whatwg.org/#component: one compiled component of a URL pattern: its
// normalised pattern string, its group names, and its matcher. Immutable once compiled, so it
// can be read from any number of threads at once.

#include <cstddef>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/urlpattern/error.hpp"
#include "support/urlpattern/part_matcher.hpp"
#include "support/urlpattern/pattern_parser.hpp"
#include "support/urlpattern/regexp.hpp"

namespace lumi::urlpattern {

class Component {
public:
    // https://urlpattern.spec.whatwg.org/#compile-a-component
    static std::expected<Component, UrlPatternError> compile(std::string_view input,
                                                             const EncodingCallback& callback,
                                                             const PatternOptions& options);

    const std::string& pattern_string() const noexcept { return pattern_string_; }
    const std::vector<std::string>& group_names() const noexcept { return group_names_; }
    bool has_regexp_groups() const noexcept { return has_regexp_groups_; }
    // The regular expression that the standard would build; matching uses it only when the
    // component has a custom regexp group.
    const std::string& regular_expression() const noexcept { return regular_expression_; }

    bool matches(std::string_view input) const;
    // The groups in order of `group_names()`, or nothing when the input does not match.
    std::optional<GroupSpans> exec(std::string_view input) const;

private:
    Component() = default;

    std::string pattern_string_;
    std::string regular_expression_;
    std::vector<std::string> group_names_;
    bool has_regexp_groups_ = false;
    std::optional<PartMatcher> part_matcher_;  // when no part is a custom regexp
    std::shared_ptr<const Regexp> regexp_;     // otherwise
};

}  // namespace lumi::urlpattern
