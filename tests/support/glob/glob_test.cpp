/*
 * Tests a glob matcher for labels. compile_glob_pattern turns text into a GlobPattern, or into a
 * GlobError that carries a kind, a position and the pattern, and matches tests a whole label byte
 * by byte. The cases fix the syntax: * and ?, bracket sets negated only by !, a leading ] or an
 * edge - taken literally, backslash escapes inside and outside sets, case-sensitive comparison,
 * and high bytes compared as single bytes. Where the platform has fnmatch, random patterns built
 * from shared tokens are checked against it on every short label.
 */
#include "support/glob/glob.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#if __has_include(<fnmatch.h>)
#include <fnmatch.h>
// It is set only where the header exists, so the fnmatch cross-check compiles away elsewhere.
#define LUMIDRAFT_HAVE_FNMATCH 1
#endif

namespace lumi::glob {
namespace {

// It records a failure instead of aborting and returns an empty pattern, so the caller's check
// still runs.
GlobPattern compiled(std::string_view text) {
    auto pattern = compile_glob_pattern(text);
    EXPECT_TRUE(pattern.has_value()) << text;
    return pattern ? *pattern : GlobPattern{};
}

TEST(GlobMatch, PlainWordMatchesOnlyItself) {
    const GlobPattern main = compiled("main");
    EXPECT_EQ(main.source(), "main");
    EXPECT_TRUE(main.matches("main"));
    for (std::string_view label : {"Main", "MAIN", "main2", "mai", "xmain", "", "main ", "ma?n"})
        EXPECT_FALSE(main.matches(label)) << label;
}

TEST(GlobMatch, WildcardsSetsAndEscapes) {
    struct Case {
        std::string_view pattern, label;
        bool match;
    };
    // On aab, a*ab matches with an empty star; on aba, ab*ba would need the middle b twice. An
    // escaped dash in a set is literal, so [a\-c] holds a, - and c but not b.
    const Case cases[] = {
        {"", "", true},
        {"", "a", false},
        {"*", "", true},
        {"*", "any label/with.dots", true},
        {"**", "ab", true},
        {"a*", "a", true},
        {"a*", "ba", false},
        {"*a", "ba", true},
        {"*a", "ab", false},
        {"a*b*c", "abc", true},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "acb", false},
        {"a*ab", "aab", true},  // head and tail must not share a byte
        {"ab*ba", "aba", false},
        {"*ab*ab*", "xabyab", true},
        {"*ab*ab*", "xaby", false},
        {"?", "a", true},
        {"?", "", false},
        {"?", "ab", false},
        {"m??n", "main", true},
        {"[abc]", "b", true},
        {"[abc]", "d", false},
        {"[!abc]", "d", true},
        {"[!abc]", "a", false},
        {"[a-c]x", "bx", true},
        {"[a-c]x", "dx", false},
        {"[]a]", "]", true},
        {"[!]a]", "]", false},
        {"[!]a]", "b", true},
        {"[a-]", "-", true},
        {"[-a]", "-", true},
        {"[^a]", "^", true},  // only '!' negates
        {"[\\]]", "]", true},
        {"[a\\-c]", "b", false},
        {"[a\\-c]", "-", true},
        {"\\*", "*", true},
        {"\\*", "a", false},
        {"\\?", "a", false},
        {"\\[a]", "[a]", true},
        {"\\a", "a", true},
        {"[*?]", "?", true},
        {"[*?]", "a", false},
        {"window-[0-9]", "window-7", true},
        {"window-[0-9]", "window-", false},
        {"[\x80-\xff]", "\xc3", true},
        {"[!a]", "\xc3", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compiled(c.pattern).matches(c.label), c.match)
            << "pattern \"" << c.pattern << "\" label \"" << c.label << '"';
}

// A default GlobPattern behaves like the empty pattern and matches only the empty label.
TEST(GlobMatch, CopiesMatchAlike) {
    const GlobPattern original = compiled("w*[0-9]");
    GlobPattern copy = original;  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copy.source(), "w*[0-9]");
    EXPECT_TRUE(copy.matches("window1"));
    EXPECT_FALSE(copy.matches("window"));
    EXPECT_TRUE(GlobPattern{}.matches(""));
    EXPECT_FALSE(GlobPattern{}.matches("a"));
}

TEST(GlobCompile, MalformedPatternsAreErrorsWithTheirPosition) {
    struct Case {
        std::string_view pattern;
        GlobErrorKind kind;
        std::size_t position;
    };
    using enum GlobErrorKind;
    // Each position is the byte at fault: the opening [ of an unclosed set even past an escaped ],
    // the trailing backslash, the first byte of a reversed range, or the [ that opens a named
    // class.
    const Case cases[] = {
        {"[ab", unclosed_class, 0},         {"main[", unclosed_class, 4},
        {"[]", unclosed_class, 0},          {"[!]", unclosed_class, 0},
        {"a[b\\]", unclosed_class, 1},      {"[a-", unclosed_class, 0},
        {"ab\\", trailing_escape, 2},       {"[z-a]", reversed_range, 1},
        {"x[ab9-0]", reversed_range, 4},    {"[[:alpha:]]", unsupported_class, 1},
        {"[a[=a=]]", unsupported_class, 2}, {"[[.-.]]", unsupported_class, 1},
    };
    for (const auto& c : cases) {
        const auto r = compile_glob_pattern(c.pattern);
        ASSERT_FALSE(r.has_value()) << c.pattern;
        EXPECT_EQ(r.error(), (GlobError{c.kind, c.position, std::string(c.pattern)})) << c.pattern;
    }
}

TEST(GlobCompile, DebugFormIsOneStableLine) {
    EXPECT_EQ(debug_form(compile_glob_pattern("[ab").error()),
              R"(GlobError { kind: UnclosedClass, position: 0, pattern: "[ab" })");
    // The pattern prints with control bytes as \x escapes and its backslash doubled, so the line
    // stays single.
    EXPECT_EQ(debug_form(compile_glob_pattern("a\n\\").error()),
              R"(GlobError { kind: TrailingEscape, position: 2, pattern: "a\x0a\\" })");
}

#ifdef LUMIDRAFT_HAVE_FNMATCH
// Patterns built from tokens whose meaning the two matchers share (no unclosed sets, no trailing
// backslash, no named classes, no reversed or chained ranges), tried on every short label over
// an alphabet that includes the wildcard characters themselves.
TEST(GlobMatch, AgreesWithFnmatchWhereBothDefineTheMeaning) {
    const std::vector<std::string> tokens = {
        "a",    "b",    "c",    "?",     "*",   "**",  "[ab]", "[!a]", "[a-b]", "[]a]", "[!]]",
        "[*?]", "[-b]", "[b-]", "[\\]]", "\\*", "\\?", "\\[",  "\\a",  "]",     "-",    "!",
    };
    std::vector<std::string> labels = {""};
    static constexpr std::string_view alphabet = "abc*?[]-!";
    // Each pass extends only the previous pass's labels by one character, giving 1+9+81+729+6561 =
    // 7381 labels of length 0 to 4.
    for (std::size_t begin = 0, length = 1; length <= 4; ++length) {
        const std::size_t end = labels.size();
        for (std::size_t i = begin; i < end; ++i)
            for (const char c : alphabet) labels.push_back(labels[i] + c);
        begin = end;
    }
    // The fixed seed makes a failing pattern repeat from run to run; a pattern has 0 to 5 tokens,
    // so the empty pattern can occur too.
    std::mt19937 rng(42);
    std::uniform_int_distribution<std::size_t> pick(0, tokens.size() - 1);
    std::uniform_int_distribution<int> count(0, 5);
    for (int p = 0; p < 600; ++p) {
        std::string text;
        for (int n = count(rng); n > 0; --n) text += tokens[pick(rng)];
        const GlobPattern pattern = compiled(text);
        for (const auto& label : labels) {
            // fnmatch with no flags returns 0 on a match; ASSERT stops at the first disagreement,
            // so one bad pattern does not flood the log.
            const bool expected = fnmatch(text.c_str(), label.c_str(), 0) == 0;
            ASSERT_EQ(pattern.matches(label), expected)
                << "pattern \"" << text << "\" label \"" << label << '"';
        }
    }
}
#endif

}  // namespace
}  // namespace lumi::glob
