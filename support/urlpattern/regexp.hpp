#pragma once
// The regular-expression engine for components with a custom regexp group: PCRE2 in UTF mode
// with the options that bring it closest to an ECMAScript expression with the "v" flag. PCRE2
// matches without recursing on the machine stack, and every match runs under a match and heap
// limit, so hostile input ends in a refusal rather than in a stall or a crash.

#include <cstddef>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "support/urlpattern/error.hpp"
#include "support/urlpattern/part_matcher.hpp"

namespace lumi::urlpattern {

class Regexp {
public:
    // `source` is the generated expression ("^...$"); `groups` the number of groups it must
    // report.
    static std::expected<std::shared_ptr<const Regexp>, UrlPatternError> compile(
        const std::string& source, bool ignore_case, std::size_t groups);

    ~Regexp();
    Regexp(const Regexp&) = delete;
    Regexp& operator=(const Regexp&) = delete;

    struct Outcome {
        std::optional<GroupSpans> groups;  // nothing: no match
        bool limit_hit = false;            // the engine gave up; counts as no match
    };
    Outcome run(std::string_view input) const;

    // Groups 1 to `groups`, or nothing when the input does not match (or a limit was hit).
    std::optional<GroupSpans> exec(std::string_view input) const { return run(input).groups; }

    // Whether this build has the engine at all; without it, compile() fails with
    // regexp_unavailable.
    static bool available() noexcept;

private:
    Regexp(void* code, std::size_t groups) : code_(code), groups_(groups) {}
    void* code_;  // pcre2_code_8
    std::size_t groups_;
};

}  // namespace lumi::urlpattern
