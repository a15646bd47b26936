// The engine-less matcher against PCRE2 running the regular expression that the standard builds
// for the same part list (in the form that makes PCRE2 read it as ECMAScript does), and the
// compiler's error values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/url/url.hpp"
#include "support/urlpattern/component.hpp"
#include "support/urlpattern/regexp.hpp"
#include "support/urlpattern/regexp_string.hpp"
#include "support/urlpattern/url_pattern.hpp"

namespace lumi::urlpattern {
namespace {

// This encoding callback returns the text unchanged and never fails, so components compile without
// any URL-specific canonicalisation.
std::expected<std::string, UrlPatternError> as_is(std::string_view text) {
    return std::string(text);
}

// Every text over `alphabet` up to `length` code units.
std::vector<std::string> all_texts(std::string_view alphabet, std::size_t length) {
    // The list grows one length at a time: [begin, end) holds the texts of the previous length,
    // and each is extended by every letter. Five letters up to length 5 give 1 + 5 + 25 + 125 +
    // 625 + 3125 = 3906 texts, the empty one included.
    std::vector<std::string> texts{""};
    for (std::size_t begin = 0, n = 0; n < length; ++n) {
        std::size_t end = texts.size();
        for (std::size_t i = begin; i < end; ++i) {
            for (char c : alphabet) texts.push_back(texts[i] + c);
        }
        begin = end;
    }
    return texts;
}

// Patterns that mix every part type without a custom regexp with every modifier, prefixes and
// suffixes, adjacent groups and wildcards that can match the empty text.
const char* const patterns[] = {
    "/:a",      "/:a?",        "/:a*",     "/:a+",       "/*",       "/*?",     "/**",
    "*+",       "*{}**?",      ":a:b",     ":a*:b+",     "{:a.}?:b", "/:a/:b?", "{a:b}*",
    "{/:a}+/",  "{x:a(.*)y}*", "{x*y}+",   "{b*}?*",     "*.*",      ":a.:b",   "/{a}?b",
    "{/a}*/:b", "(.*)+",       "/:a+/:b*", "{:a}?{:b}?", "{a/:b}+",  "{.:a.}*", "{.(.*)}+",
};

// The options are taken by value, so the shared option sets stay unchanged.
PatternOptions with_case(PatternOptions options, bool ignore_case) {
    options.ignore_case = ignore_case;
    return options;
}

// For every pattern, option set and input, the matcher and PCRE2 must agree on whether there is a
// match and on each group's begin and end.
TEST(PartMatcher, AgreesWithTheGeneratedRegexp) {
    if (!Regexp::available()) GTEST_SKIP() << "this build has no regexp engine";
    const std::vector<std::string> inputs = all_texts("aB/.\n", 5);
    // The last set is the pathname set with case folding, so the case of 'a' and 'B' is compared
    // as well.
    const PatternOptions option_sets[] = {pathname_options, hostname_options, default_options,
                                          with_case(pathname_options, true)};
    for (const char* pattern : patterns) {
        for (const PatternOptions& options : option_sets) {
            auto component = Component::compile(pattern, as_is, options);
            ASSERT_TRUE(component) << pattern << ": " << debug_form(component.error());
            // Patterns containing "(.*)" must pass this too, so that group counts as the full
            // wildcard rather than as a custom regexp.
            ASSERT_FALSE(component->has_regexp_groups()) << pattern;
            // The part list is parsed again here to feed the generator, separately from the
            // compiled component.
            auto parts = parse_pattern_string(pattern, options, as_is);
            std::string source =
                generate_regular_expression_and_name_list(*parts, options, RegexpDialect::pcre2)
                    .regexp;
            // The group count given to the engine comes from the component's names, so both sides
            // number their groups alike.
            auto regexp =
                Regexp::compile(source, options.ignore_case, component->group_names().size());
            ASSERT_TRUE(regexp) << debug_form(regexp.error());
            int mismatches = 0;
            for (const std::string& input : inputs) {
                auto ours = component->exec(input);
                auto theirs = (*regexp)->exec(input);
                // Two results agree when both fail, or when both match and every group is unset on
                // both sides or spans the same begin and end; the loop stops at the first
                // difference.
                bool same = ours.has_value() == theirs.has_value();
                for (std::size_t g = 0; same && ours && g < ours->size(); ++g) {
                    const auto& x = (*ours)[g];
                    const auto& y = (*theirs)[g];
                    same = x.has_value() == y.has_value() &&
                           (!x || (x->begin == y->begin && x->end == y->end));
                }
                // Only the first three mismatches of each pattern and option set are reported,
                // which keeps the output short when one pattern disagrees on many inputs.
                if (!same && ++mismatches <= 3)
                    ADD_FAILURE() << "pattern " << pattern << " ("
                                  << component->regular_expression() << ") on \"" << input << "\"";
            }
        }
    }
}

TEST(PartMatcher, StaysLinearOnInputThatMakesBacktrackingExplode) {
    // "(.*)" groups in a row followed by a letter that never comes: a backtracking engine tries
    // every split of the input among the groups.
    auto component = Component::compile("/*/*/*/*/*/*/*/*x", as_is, pathname_options);
    ASSERT_TRUE(component);
    std::string input;
    // 20000 repetitions give 40000 code units; only the two answers are checked, and the test sets
    // no time limit itself.
    for (int i = 0; i < 20000; ++i) input += "/a";
    EXPECT_FALSE(component->matches(input));
    EXPECT_TRUE(component->matches(input + "x"));
}

TEST(PartMatcher, MatchesByCodePoint) {
    // A segment wildcard takes whole code points, so a group never ends inside one.
    auto component = Component::compile(":a:b", as_is, pathname_options);
    ASSERT_TRUE(component);
    // The first two bytes form one two-byte UTF-8 sequence, followed by 'z'. Groups a and b each
    // need at least one code point and there are two, so a ends after the first code point, at
    // byte offset 2 rather than 1.
    auto groups = component->exec("\xC3\xA9z");
    ASSERT_TRUE(groups);
    EXPECT_EQ((*groups)[0]->end, 2u);
}

TEST(UrlPattern, IllFormedUtf8ReadsAsTheUrlParserReadsIt) {
    // An overlong form, a surrogate and a cut sequence: each bad byte is its own U+FFFD.
    for (const char* path : {"/\xC0\x80", "/\xED\xA0\x80", "/\xE0\x80", "/\xF5\x80\x80\x80"}) {
        const std::string address = std::string("https://h.example") + path;
        auto pattern = parse_url_pattern(address);
        ASSERT_TRUE(pattern) << address;
        EXPECT_TRUE(pattern->test(address)) << address;
        // The pattern's pathname must equal what the URL parser serialises, so both replace the
        // bad bytes alike; the address must parse for the dereference.
        EXPECT_EQ(pattern->pathname(), url::pathname(*url::parse_url(address))) << address;
    }
}

struct CompileErrorCase {
    const char* pattern;
    UrlPatternErrorKind kind;
};

// Each compile error must come back as a value of the expected kind, with a debug form that starts
// with the type name and fits on one line.
TEST(UrlPatternError, CompileErrorsAreValuesWithADebugForm) {
    const CompileErrorCase cases[] = {
        {"https://example.com/:", UrlPatternErrorKind::invalid_pattern_char},
        {"https://example.com/(a", UrlPatternErrorKind::invalid_pattern_char},
        {"https://example.com/{a", UrlPatternErrorKind::unexpected_token},
        {"https://example.com/:id/:id", UrlPatternErrorKind::duplicate_group_name},
        {"https://exa mple.com/", UrlPatternErrorKind::invalid_component},
        {"/relative", UrlPatternErrorKind::missing_protocol},
    };
    for (const auto& c : cases) {
        auto compiled = parse_url_pattern(c.pattern);
        ASSERT_FALSE(compiled) << c.pattern;
        EXPECT_EQ(compiled.error().kind, c.kind) << debug_form(compiled.error());
        std::string form = debug_form(compiled.error());
        EXPECT_TRUE(form.starts_with("UrlPatternError(")) << form;
        EXPECT_EQ(form.find('\n'), std::string::npos);
    }
    // A base URL that does not parse has its own kind, separate from errors in the pattern.
    auto bad_base = parse_url_pattern("/a", "not a url");
    ASSERT_FALSE(bad_base);
    EXPECT_EQ(bad_base.error().kind, UrlPatternErrorKind::invalid_base_url);
    // Control characters in the message are escaped, so the newline in "a\nb" becomes the four
    // characters \x0A.
    EXPECT_EQ(debug_form(UrlPatternError{UrlPatternErrorKind::invalid_regexp, "a\nb"}),
              "UrlPatternError(invalid regexp: a\\x0Ab)");
}

// The same custom group compiles only where the engine exists; without it, compiling fails with
// regexp_unavailable.
TEST(UrlPatternError, CustomRegexpNeedsTheEngine) {
    auto compiled = parse_url_pattern("https://example.com/:id(\\d+)");
    if (Regexp::available()) {
        ASSERT_TRUE(compiled);
        EXPECT_TRUE(compiled->test("https://example.com/42"));
        EXPECT_FALSE(compiled->test("https://example.com/4a"));
        // The class is left unterminated, and the engine's refusal reaches the caller as
        // invalid_regexp.
        auto invalid = parse_url_pattern("https://example.com/([a-)");
        ASSERT_FALSE(invalid);
        EXPECT_EQ(invalid.error().kind, UrlPatternErrorKind::invalid_regexp);
    } else {
        ASSERT_FALSE(compiled);
        EXPECT_EQ(compiled.error().kind, UrlPatternErrorKind::regexp_unavailable);
    }
}

struct ClassCase {
    const char* regexp;
    const char* input;
    bool matches;
};

// Each class is wrapped as an unnamed pathname group, so "[[a-z]--[aeiou]]" becomes
// "/([[a-z]--[aeiou]])" and is tried on "/b". The cases cover difference, intersection, nested
// unions and negation; "[^\\d--[0]]" is the complement of the digits other than 0, so "0" matches
// and "7" does not.
TEST(UrlPattern, CustomRegexpClassesReadAsWithTheUnicodeSetsFlag) {
    if (!Regexp::available()) GTEST_SKIP() << "this build has no regexp engine";
    const ClassCase cases[] = {
        {"[[a-z]--[aeiou]]", "b", true},
        {"[[a-z]--[aeiou]]", "a", false},
        {"[\\w&&[0-9]]", "5", true},
        {"[\\w&&[0-9]]", "x", false},
        {"[[a-c][x-z]]", "y", true},
        {"[[a-c][x-z]]", "m", false},
        {"[^[a-c]]", "d", true},
        {"[^[a-c]]", "b", false},
        {"[^\\d--[0]]", "0", true},
        {"[^\\d--[0]]", "7", false},
        // A nested class, not a POSIX class: its members are ":alph".
        {"[[:alpha:]]", "l", true},
        {"[[:alpha:]]", "b", false},
        {"[\\-a]", "-", true},
        {"[\\u0041-\\u0043]", "B", true},
    };
    for (const ClassCase& c : cases) {
        auto compiled =
            parse_url_pattern(UrlPatternInit{.pathname = std::string("/(") + c.regexp + ")"});
        ASSERT_TRUE(compiled) << c.regexp << ": " << debug_form(compiled.error());
        EXPECT_EQ(compiled->test(UrlPatternInit{.pathname = std::string("/") + c.input}), c.matches)
            << c.regexp << " on " << c.input;
    }
    // Characters that the flag reserves inside classes, and operators without an operand.
    for (const char* invalid : {"[|]", "[{]", "[a&&]", "[a--b&&c]", "[a&&&b]", "[\\q{ab}]"}) {
        auto compiled =
            parse_url_pattern(UrlPatternInit{.pathname = std::string("/(") + invalid + ")"});
        ASSERT_FALSE(compiled) << invalid;
        EXPECT_EQ(compiled.error().kind, UrlPatternErrorKind::invalid_regexp) << invalid;
    }
}

TEST(UrlPattern, RegexpEngineFailsClosedOnItsLimits) {
    if (!Regexp::available()) GTEST_SKIP() << "this build has no regexp engine";
    // Nested quantifiers backtrack exponentially; the match limit turns that into "no match".
    auto compiled = parse_url_pattern({.pathname = "/((?:a+)+)b"});
    ASSERT_TRUE(compiled);
    // This input cannot match in any case, so refusal is the right answer; the limit only bounds
    // how long reaching it takes.
    EXPECT_FALSE(compiled->test("https://example.com/" + std::string(5000, 'a')));
    // A short input that matches must still match, so the limit does not refuse ordinary work.
    EXPECT_TRUE(compiled->test("https://example.com/aab"));
}

TEST(UrlPattern, CustomRegexpDotRefusesOnlyTheEcmaScriptLineTerminators) {
    if (!Regexp::available()) GTEST_SKIP() << "this build has no regexp engine";
    // An unnamed custom group under default options is used, so the dot comes from the custom
    // regexp and not from a wildcard.
    auto component = Component::compile("(a.b)", as_is, default_options);
    ASSERT_TRUE(component) << debug_form(component.error());
    // Only \n, \r, U+2028 and U+2029 stop the dot; \v, \f and NEL pass, and the four-byte code
    // point passes as a single character.
    const std::pair<std::string, bool> cases[] = {
        {"a\vb", true},         {"a\fb", true},      {"a\u0085b", true},  // NEL
        {"a\U0001F600b", true}, {"a\nb", false},     {"a\rb", false},
        {"a\u2028b", false},    {"a\u2029b", false},
    };
    for (const auto& [input, matches] : cases)
        EXPECT_EQ(component->matches(input), matches) << testing::PrintToString(input);
}

TEST(UrlPattern, OptionalCustomGroupThatMatchedNothingIsUnset) {
    if (!Regexp::available()) GTEST_SKIP() << "this build has no regexp engine";
    using Groups = std::vector<std::pair<std::string, std::optional<std::string>>>;
    struct Case {
        const char* pattern;
        const char* address;
        Groups groups;
    };
    // A group that was never entered is unset, which is different from a group that matched the
    // empty text, as y does in the third case. With "(|b)?" the empty alternative would be an
    // empty iteration, so "b" is taken; "(b*)?" on "/a" stays unset.
    const Case cases[] = {
        {"https://h/a:x(b?)?", "https://h/a", {{"x", std::nullopt}}},
        {"https://h/a:x(b?)?", "https://h/ab", {{"x", "b"}}},
        // An empty iteration is refused before the group's other choices are tried.
        {"https://h/a:x(b?\?)?:y(b?)", "https://h/ab", {{"x", "b"}, {"y", ""}}},
        {"https://h/a:x(|b)?", "https://h/ab", {{"x", "b"}}},
        {"https://h/a:x(b*)?", "https://h/a", {{"x", std::nullopt}}},
    };
    for (const Case& c : cases) {
        auto pattern = parse_url_pattern(c.pattern);
        ASSERT_TRUE(pattern) << c.pattern << ": " << debug_form(pattern.error());
        auto result = pattern->exec(c.address);
        ASSERT_TRUE(result) << c.pattern << " on " << c.address;
        // Groups are compared as ordered name and value pairs, so both their order and the
        // difference between unset and empty count.
        EXPECT_EQ(result->pathname.groups, c.groups) << c.pattern << " on " << c.address;
    }
    // The engine keeps its callouts for itself; they are no ECMAScript syntax anyway.
    auto callout = parse_url_pattern(UrlPatternInit{.pathname = "/((?C255)a)"});
    ASSERT_FALSE(callout);
    EXPECT_EQ(callout.error().kind, UrlPatternErrorKind::invalid_regexp);
}

}  // namespace
}  // namespace lumi::urlpattern
