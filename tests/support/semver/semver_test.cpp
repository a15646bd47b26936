/*
 * Tests parse_semantic_version, to_string and debug_form against the official Semantic Versioning
 * grammar. Files in the test data directory supply the official regular expression and lists of
 * valid and invalid versions. expect_agrees_with_regex makes that regex the oracle for acceptance
 * and for all five captured parts, and it checks that printing a parsed version gives back its
 * text. Further tests fix the error kind and byte position for each failure. They also cover the
 * 64-bit bound on the three numbers, where leading zeros are allowed, and the one-line debug form
 * of errors.
 */
#include "support/semver/semver.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace lumi::semver {
namespace {

std::vector<std::string> read_lines(const std::string& name) {
    // The file is opened in binary mode so lines come back with their bytes unchanged. A missing
    // file fails the test yet still returns an empty list, which the size assertions then also
    // catch.
    std::ifstream in(std::string(LUMIDRAFT_TESTDATA_DIR) + "/semver/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The official regular expression, with \d spelled [0-9] so that no locale can widen it.
const std::regex& official_regex() {
    // The regex is built once, on first use, and at(0) throws if the file yields no line.
    static const std::regex re = [] {
        std::string text = read_lines("semver-regex.txt").at(0);
        for (std::size_t at; (at = text.find("\\d")) != std::string::npos;)
            text.replace(at, 2, "[0-9]");
        return std::regex(text, std::regex::ECMAScript);
    }();
    return re;
}

// Parser and regular expression must agree on acceptance, and on every part when both accept.
void expect_agrees_with_regex(const std::string& text) {
    std::smatch m;
    const bool valid = std::regex_match(text, m, official_regex());
    const auto parsed = parse_semantic_version(text);
    // ASSERT stops here on a disagreement, because the part checks below read captures that exist
    // only on a match.
    ASSERT_EQ(parsed.has_value(), valid) << '"' << text << '"';
    if (!valid) return;
    // Numbers are compared as decimal text, so the regex capture must already be the canonical
    // form, with no leading zeros.
    EXPECT_EQ(std::to_string(parsed->major), m[1].str()) << text;
    EXPECT_EQ(std::to_string(parsed->minor), m[2].str()) << text;
    EXPECT_EQ(std::to_string(parsed->patch), m[3].str()) << text;
    // Groups 4 and 5 give empty strings when absent, which matches the empty pre_release and
    // build_metadata the parser stores.
    EXPECT_EQ(parsed->pre_release, m[4].str()) << text;
    EXPECT_EQ(parsed->build_metadata, m[5].str()) << text;
    EXPECT_EQ(to_string(*parsed), text);
}

TEST(SemverConformance, ValidListParsesAndPrintsBack) {
    const auto lines = read_lines("valid.txt");
    // The counts pin the data files, so a truncated or edited list fails rather than quietly
    // testing less.
    ASSERT_EQ(lines.size(), 35u);
    for (const auto& text : lines) {
        EXPECT_TRUE(parse_semantic_version(text).has_value()) << text;
        expect_agrees_with_regex(text);
    }
}

TEST(SemverConformance, InvalidListIsRejected) {
    const auto lines = read_lines("invalid.txt");
    ASSERT_EQ(lines.size(), 31u);
    for (const auto& text : lines) {
        EXPECT_FALSE(parse_semantic_version(text).has_value()) << text;
        expect_agrees_with_regex(text);
    }
}

// Short texts over the characters that matter to the grammar, plus mutations of valid versions:
// every acceptance decision and every split into parts must be the regular expression's.
TEST(SemverConformance, AgreesWithRegexOnGeneratedTexts) {
    static constexpr char alphabet[] = "0019.-+aZ_ ";
    // A fixed seed makes every run try the same texts, so any failure reproduces.
    std::mt19937 rng(20261216);
    // sizeof alphabet - 2 is the index of the last character, which leaves out the terminating
    // NUL.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
    std::uniform_int_distribution<int> length(0, 14);
    for (int i = 0; i < 20000; ++i) {
        std::string text = "1.0.0";
        // Even iterations start empty and odd ones append to "1.0.0", so half the texts are random
        // suffixes of a valid version.
        if (i % 2 == 0) text.clear();
        for (int n = length(rng); n > 0; --n) text += alphabet[pick(rng)];
        expect_agrees_with_regex(text);
    }
}

TEST(SemverParse, KeepsPartsAsText) {
    const auto v = parse_semantic_version("0.1.0");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, (SemanticVersion{0, 1, 0, "", ""}));

    const auto w = parse_semantic_version("1.0.0-x.7.z.92+001.exp-sha.5114f85");
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(*w, (SemanticVersion{1, 0, 0, "x.7.z.92", "001.exp-sha.5114f85"}));
}

TEST(SemverParse, NumbersSpanAllOf64Bits) {
    const auto max =
        parse_semantic_version("18446744073709551615.18446744073709551615.18446744073709551615");
    ASSERT_TRUE(max.has_value());
    constexpr auto top = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(max->major, top);
    EXPECT_EQ(max->minor, top);
    EXPECT_EQ(max->patch, top);
    // Numeric pre-release identifiers are text, so they have no such bound.
    EXPECT_TRUE(parse_semantic_version("1.0.0-99999999999999999999999").has_value());
}

TEST(SemverParse, ErrorsNameTheFaultAndWhereItIs) {
    struct Case {
        std::string_view text;
        SemverErrorKind kind;
        std::size_t position;
    };
    using enum SemverErrorKind;
    // Positions are byte offsets of the fault. For "1" the missing minor is reported at 1, the end
    // of the text. For "1.2.3-alpha.01" it is 12, where the zero-led identifier begins.
    const Case cases[] = {
        {"", empty, 0},
        {"v0.1.0", unexpected_character, 0},
        {" 1.2.3", unexpected_character, 0},
        {"1", missing_minor, 1},
        {"1.", missing_minor, 2},
        {"0.1", missing_patch, 3},
        {"0.1.", missing_patch, 4},
        {"1..1", unexpected_character, 2},
        {"1.2.3.4", unexpected_character, 5},
        {"1.2.3 ", unexpected_character, 5},
        {"1.2a.3", unexpected_character, 3},
        {"01.0.0", leading_zero, 0},
        {"1.00.0", leading_zero, 2},
        {"1.2.3-alpha.01", leading_zero, 12},
        {"18446744073709551616.0.0", number_too_large, 0},
        {"0.99999999999999999999.0", number_too_large, 2},
        {"1.2.3-", empty_identifier, 6},
        {"1.2.3-a..b", empty_identifier, 8},
        {"1.2.3-+b", empty_identifier, 6},
        {"1.2.3+", empty_identifier, 6},
        {"1.2.3+a.", empty_identifier, 8},
        {"1.2.3-a_b", unexpected_character, 7},
        {"1.2.3+a+b", unexpected_character, 7},
        {"1.2.3-\xc3\xa9", unexpected_character, 6},
    };
    for (const auto& c : cases) {
        const auto r = parse_semantic_version(c.text);
        ASSERT_FALSE(r.has_value()) << c.text;
        EXPECT_EQ(r.error(), (SemverError{c.kind, c.position, std::string(c.text)})) << c.text;
    }
}

TEST(SemverParse, LeadingZerosAllowedWhereTheGrammarAllowsThem) {
    // Leading zeros are refused only in the three numbers and in all-digit pre-release
    // identifiers. Identifiers like 0a, build metadata like 001 and hyphen-only identifiers pass.
    for (std::string_view text :
         {"0.0.0", "1.0.0-0", "1.0.0-0a", "1.0.0-00a.0", "1.0.0+001", "1.0.0--", "1.0.0-a-.b+-.0"})
        EXPECT_TRUE(parse_semantic_version(text).has_value()) << text;
}

TEST(SemverDebugForm, IsOneStableLine) {
    // Kinds print in CamelCase, and the text is quoted with the quote and backslash escaped and
    // the newline written as \x0a, which keeps the form on one line.
    EXPECT_EQ(debug_form(parse_semantic_version("0.1").error()),
              R"(SemverError { kind: MissingPatch, position: 3, text: "0.1" })");
    EXPECT_EQ(debug_form(parse_semantic_version("v0.1.0").error()),
              R"(SemverError { kind: UnexpectedCharacter, position: 0, text: "v0.1.0" })");
    EXPECT_EQ(debug_form(parse_semantic_version("1.2\"\n\\").error()),
              R"(SemverError { kind: UnexpectedCharacter, position: 3, text: "1.2\"\x0a\\" })");
}

}  // namespace
}  // namespace lumi::semver
