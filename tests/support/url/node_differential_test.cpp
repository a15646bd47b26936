// Differential run against Node's built-in URL parser on generated addresses: both parsers must
// agree on the href of every address, or both reject it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/url/url.hpp"

namespace lumi::url {
namespace {

using nlohmann::json;

// One address and its optional base; the same pair is written to Node, so both parsers see
// identical input.
struct Case {
    std::string input;
    std::string base;  // empty: no base
};

// Addresses made of every scheme, authority and tail below, plus relative forms against bases.
std::vector<Case> generated_cases() {
    // Upper-case letters and a "+" in a name check that schemes are lower-cased and that
    // non-letter scheme code points parse. Special and non-special schemes are mixed so that both
    // sets of path and host rules run.
    const std::vector<std::string> schemes = {"http", "HTTPS", "ws",     "ftp",  "file",
                                              "foo",  "blob",  "mailto", "data", "web+demo"};
    // Each separator goes between scheme and authority, so slashes, backslashes and their absence
    // are all tried. The last C++ literal holds two backslashes.
    const std::vector<std::string> separators = {"://", ":", ":/", ":///", ":\\\\"};
    const std::vector<std::string> authorities = {"example.com",
                                                  "EXAMPLE.Com.",
                                                  "user:pa ss@example.com",
                                                  "@example.com",
                                                  "a:b@c:d@host",
                                                  "host:0080",
                                                  "host:65535",
                                                  "host:65536",
                                                  "host:",
                                                  "127.0.0.1",
                                                  "0x7f.1",
                                                  "0300.0250.0.1",
                                                  "4294967295",
                                                  "4294967296",
                                                  "1.2.3.08",
                                                  "[::1]",
                                                  "[1:0:0:0::2]",
                                                  "[::ffff:1.2.3.4]",
                                                  "[1::2::3]",
                                                  "%41%42.com",
                                                  "ex%25ample",
                                                  "fa\xC3\x9F.de",
                                                  "\xE2\x98\x95.example",
                                                  "xn--fa-hia.example",
                                                  "a..b",
                                                  "h\tst",
                                                  "ex ample",
                                                  "",
                                                  "a^b",
                                                  "loc%61lhost",
                                                  "localhost",
                                                  "C|"};
    const std::vector<std::string> tails = {"",
                                            "/",
                                            "/a/./b/../c",
                                            "/%2e%2E/x",
                                            "\\a\\b",
                                            "/a b?c d#e f",
                                            "/\xC3\xA9?\xC3\xA9#\xC3\xA9",
                                            "?q='\"<>`",
                                            "#`{}",
                                            "/..",
                                            "/./",
                                            "/C:/../..",
                                            "//x/y",
                                            "/%zz%4"};
    // The cross product gives 10 × 5 × 32 × 14 = 22400 absolute cases, in loop order, before the
    // relative ones.
    std::vector<Case> cases;
    for (const auto& scheme : schemes) {
        for (const auto& separator : separators) {
            for (const auto& authority : authorities) {
                for (const auto& tail : tails) {
                    cases.push_back({scheme + separator + authority + tail, ""});
                }
            }
        }
    }
    // The five bases cover a special scheme, a file URL with a drive letter, a non-special
    // hierarchy, an opaque path, and credentials with a port.
    const std::vector<std::string> bases = {"http://example.org/a/b?c#d", "file:///C:/x/y",
                                            "foo://h/p/q", "sc:opaque", "HTTPS://u@h:1/p/"};
    const std::vector<std::string> relatives = {
        "",         "x",          "../y",          "/z",      "//other/p", "?q",
        "#f",       "\\\\srv\\s", "C|/w",          ".",       "..",        "http:rel",
        "file:rel", "foo:rel",    "  /trim\t me ", "%2e%2e/a"};
    // Each relative reference is resolved against each base, adding 5 × 16 = 80 cases for 22480 in
    // all. This order is the line order Node answers in.
    for (const auto& base : bases) {
        for (const auto& relative : relatives) cases.push_back({relative, base});
    }
    return cases;
}

// Our href, or null where parsing fails (against a base that parses).
json our_href(const Case& c) {
    // An empty base means the input is parsed on its own.
    if (c.base.empty()) {
        const auto parsed = parse_url(c.input);
        return parsed ? json(href(*parsed)) : json();
    }
    const auto base = parse_url(c.base);
    // A base that fails to parse gives null without trying the input at all.
    if (!base) return json();
    // The base is passed by address and lives in this frame until the parse returns.
    const auto parsed = parse_url(c.input, &*base);
    return parsed ? json(href(*parsed)) : json();
}

// Replaces every occurrence from left to right.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        // Skipping past the inserted text keeps it from being matched again. With from "%5E" and
        // to "^", "/a%5Eb" becomes "/a^b".
        at += to.size();
    }
    return text;
}

// Where the Node on this machine (its URL parser predates the standard we follow, or errs)
// disagrees for a known reason. Each takes our href and Node's.
struct KnownDifference {
    // Readable text only; the run reports counts, not which reason matched.
    std::string_view reason;
    // A captureless lambda converts to this plain function pointer, which lets the table be a
    // constant array.
    bool (*matches)(const std::string& ours, const std::string& theirs);
};

const KnownDifference known_differences[] = {
    {"Node leaves \"^\" in paths, which the path percent-encode set now holds",
     [](const std::string& ours, const std::string& theirs) {
         return replace_all(ours, "%5E", "^") == theirs;
     }},
    {"Node drops the empty segment that a final \"..\" leaves in a non-special path",
     [](const std::string& ours, const std::string& theirs) { return theirs + "/" == ours; }},
    {"Node does not let \"..\" remove a first file segment such as \"a:b\", which only "
     "starts like a drive letter",
     [](const std::string& ours, const std::string& theirs) {
         // Applies only when both hrefs are file URLs with an empty host.
         constexpr std::string_view root = "file:///";
         if (!ours.starts_with(root) || !theirs.starts_with(root)) return false;
         const std::string_view rest = std::string_view(theirs).substr(root.size());
         const std::size_t slash = rest.find('/');
         // Node's first segment must be at least three characters long with a colon second, like
         // "a:b". A two-character "C:" is excluded. The checks run in this order so that rest[1]
         // is read only once the segment is known to be that long.
         if (slash == std::string_view::npos || slash < 3 || rest[1] != ':') return false;
         return rest.substr(slash + 1) == std::string_view(ours).substr(root.size());
     }},
};

const KnownDifference* known_difference(const json& ours, const json& theirs) {
    // A rejection on either side is never a known difference, so a parse that fails on one side
    // only always fails the test.
    if (!ours.is_string() || !theirs.is_string()) return nullptr;
    for (const KnownDifference& difference : known_differences) {
        if (difference.matches(ours.get<std::string>(), theirs.get<std::string>())) {
            return &difference;
        }
    }
    return nullptr;
}

#ifdef _WIN32
// Output goes to the null device so the probe prints nothing; only the exit status is used.
constexpr const char* probe = "node --version >NUL 2>&1";
#else
constexpr const char* probe = "node --version >/dev/null 2>&1";
#endif

// std::system returns the shell's status, which is 0 only when node ran and exited successfully.
bool node_available() { return std::system(probe) == 0; }

TEST(UrlDifferential, AgreesWithNode) {
    if (!node_available()) GTEST_SKIP() << "node is not installed; the differential run needs it";
    // Both files live in a directory under the build tree; it is created if absent, and the files
    // are overwritten on each run.
    const auto dir = std::filesystem::path(LUMIDRAFT_BINARY_DIR) / "url_differential";
    std::filesystem::create_directories(dir);
    const auto input_path = dir / "addresses.jsonl";
    const auto output_path = dir / "node_hrefs.jsonl";
    const std::vector<Case> cases = generated_cases();
    {
        // Binary mode writes bytes unchanged, so non-ASCII and tab characters reach Node as given,
        // and lines end in a bare newline. The enclosing block closes and flushes the stream
        // before Node reads the file.
        std::ofstream out(input_path, std::ios::binary);
        for (const Case& c : cases) {
            // Each line is a JSON array of the input and the base, or null for no base. dump()
            // escapes control characters, so no input can split a line.
            out << json::array({c.input, c.base.empty() ? json() : json(c.base)}).dump() << '\n';
        }
    }
    // The macro must expand to a string literal, since it is joined to the path by literal
    // concatenation.
    const std::string script = LUMIDRAFT_SOURCE_DIR "/tests/support/url/node_href.js";
    // The paths are quoted so that spaces in them survive the shell.
    const std::string command =
        "node \"" + script + "\" \"" + input_path.string() + "\" \"" + output_path.string() + "\"";
    // A non-zero status stops the test here and prints the command that was run.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::ifstream in(output_path, std::ios::binary);
    std::string line;
    std::size_t index = 0;
    int agreements = 0;
    int known = 0;
    // The nth output line answers the nth case; any lines past the last case are ignored.
    while (std::getline(in, line) && index < cases.size()) {
        const Case& c = cases[index++];
        const json theirs = json::parse(line);
        const json ours = our_href(c);
        // Equal JSON means the same href string, or null on both sides.
        if (ours == theirs) {
            ++agreements;
        } else if (known_difference(ours, theirs) != nullptr) {
            ++known;
        } else {
            ADD_FAILURE() << json(c.input).dump() << " base " << json(c.base).dump() << ": ours "
                          << ours.dump() << ", node " << theirs.dump();
        }
    }
    // A short output file leaves index below the case count. That is reported here, after every
    // line that did arrive has been checked.
    EXPECT_EQ(index, cases.size()) << "node answered fewer lines than it was given";
    // The summary goes to standard output and does not affect the result.
    std::cout << cases.size() << " addresses: " << agreements << " agree, " << known
              << " differ for a known reason\n";
}

}  // namespace
}  // namespace lumi::url
