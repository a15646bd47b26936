#pragma once
// Matches a component whose parts hold no custom regexp without a regular-expression engine:
// the part list is compiled to a small program of an ordered (Pike) automaton, which runs over
// the input once, keeps at most one thread per instruction, and never recurses. The time is
// linear in the input for a given pattern, whatever the input holds, and the groups come out
// exactly as the generated regular expression's backtracking would give them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/urlpattern/part.hpp"

namespace lumi::urlpattern {

// One captured group: the byte range of the input, or nothing when the group took no part.
struct GroupSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};
using GroupSpans = std::vector<std::optional<GroupSpan>>;

class PartMatcher {
public:
    // `parts` must hold no part of type regexp.
    PartMatcher(const PartList& parts, const PatternOptions& options);

    bool matches(std::string_view input) const { return run(input, nullptr); }
    // The groups in part order, or nothing when the input does not match.
    std::optional<GroupSpans> exec(std::string_view input) const;

    std::size_t group_count() const noexcept { return group_count_; }

    enum class Op : std::uint8_t {
        literal,        // one code point, `value`
        any,            // "." of the generated expression: any but a line terminator
        not_delimiter,  // "[^<delimiter>]"
        split,          // continue at `x` first, then at `y`
        jump,           // continue at `x`
        save,           // record the position in slot `x`
        match,
    };
    struct Instruction {
        Op op;
        char32_t value = 0;
        std::uint32_t x = 0;
        std::uint32_t y = 0;
    };

private:
    bool run(std::string_view input, std::vector<std::ptrdiff_t>* slots) const;
    bool accepts(const Instruction& instruction, char32_t code_point) const;
    bool run_wildcard_tail(std::string_view input, std::vector<std::ptrdiff_t>* slots) const;

    std::vector<Instruction> code_;
    std::size_t group_count_ = 0;
    char32_t delimiter_ = 0;
    bool has_delimiter_ = false;
    bool ignore_case_ = false;
    // Two shapes skip the automaton: fixed text alone is compared directly, and fixed text
    // followed by one full wildcard (the "/*" and "*" of most patterns) is a prefix comparison
    // and a scan for line terminators.
    std::optional<std::string> fixed_text_;
    std::optional<std::string> wildcard_prefix_;
};

}  // namespace lumi::urlpattern
