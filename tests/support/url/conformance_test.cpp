// The Web Platform Tests' URL data: every entry passes or stands, with its reason, in the one
// skip list below.

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/url/url.hpp"

namespace lumi::url {
namespace {

using nlohmann::json;

enum class Platform { any, linux_only, windows_only };

struct Skip {
    std::string_view file;
    std::string_view input;
    Platform platform;
    std::string_view reason;
};

constexpr std::string_view opaque_path_spaces =
    "the data predates the standard's rule for spaces at the end of an opaque path: the last "
    "space before \"?\" or \"#\" is kept as \"%20\", the data strips them all";

// Every entry that does not pass. An entry listed here that passes fails the run, so that the
// list never outlives its reason.
const std::vector<Skip> skips = {
    {"urltestdata.json", "non-special:opaque  ?hi", Platform::any, opaque_path_spaces},
    {"urltestdata.json", "non-special:opaque  #hi", Platform::any, opaque_path_spaces},
    {"toascii.json", "1.\u064A", Platform::linux_only,
     "Debian's ICU 72 applies the bidi rule to the all-digit label of a bidi domain, which "
     "later UTS 46 revisions leave alone"},
};

#ifdef _WIN32
constexpr bool on_windows = true;
#else
constexpr bool on_windows = false;
#endif

bool applies(const Skip& skip) {
    return skip.platform == Platform::any ||
           skip.platform == (on_windows ? Platform::windows_only : Platform::linux_only);
}

bool is_skipped(std::string_view file, std::string_view input) {
    for (const Skip& skip : skips) {
        if (skip.file == file && skip.input == input && applies(skip)) return true;
    }
    return false;
}

json load(const std::string& name) {
    std::ifstream in(std::string(LUMIDRAFT_TESTDATA_DIR "/wpt/") + name, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << name;
    return json::parse(in);
}

struct Tally {
    int passed = 0;
    int failed = 0;
    int skipped = 0;
    std::vector<std::string> problems;
};

// The mismatches between a parsed URL and the getters an entry expects, "" when all match.
std::string compare_getters(const Url& url, const json& entry) {
    const std::pair<const char*, std::string> getters[] = {
        {"href", href(url)},         {"origin", origin(url)},     {"protocol", protocol(url)},
        {"username", username(url)}, {"password", password(url)}, {"host", host(url)},
        {"hostname", hostname(url)}, {"port", port(url)},         {"pathname", pathname(url)},
        {"search", search(url)},     {"hash", hash(url)},
    };
    std::string out;
    for (const auto& [name, actual] : getters) {
        if (!entry.contains(name)) continue;
        const auto expected = entry[name].get<std::string>();
        if (actual != expected)
            out += std::string(" ") + name + "=\"" + actual + "\" (want \"" + expected + "\")";
    }
    return out;
}

// Parses the entry's input against its base; a base that does not parse fails the entry, as
// the URL constructor does.
std::expected<Url, ParseError> parse_entry(const std::string& input, const json& base) {
    if (base.is_null()) return parse_url(input);
    const auto parsed_base = parse_url(base.get<std::string>());
    if (!parsed_base) return std::unexpected(parsed_base.error());
    return parse_url(input, &*parsed_base);
}

// One entry's verdict: "" when it passes, else what went wrong.
std::string check_url_entry(const json& entry) {
    const auto input = entry["input"].get<std::string>();
    const auto parsed = parse_entry(input, entry["base"]);
    if (entry.value("failure", false)) {
        return parsed ? "parsed as " + href(*parsed) + ", want failure" : "";
    }
    if (!parsed) return "failed with " + debug_form(parsed.error());
    return compare_getters(*parsed, entry);
}

// toascii.json: the host of "https://" input "/x" is the expected output, or parsing fails.
std::string check_toascii_entry(const json& entry) {
    const auto input = entry["input"].get<std::string>();
    const auto parsed = parse_url("https://" + input + "/x");
    if (entry["output"].is_null()) {
        return parsed ? "parsed with host " + hostname(*parsed) + ", want failure" : "";
    }
    if (!parsed) return "failed with " + debug_form(parsed.error());
    const auto expected = entry["output"].get<std::string>();
    if (hostname(*parsed) != expected || pathname(*parsed) != "/x") {
        return "host \"" + hostname(*parsed) + "\", want \"" + expected + "\"";
    }
    return {};
}

template <typename Check>
Tally run_file(const std::string& file, Check check) {
    Tally tally;
    for (const json& entry : load(file)) {
        if (entry.is_string()) continue;  // a comment
        const auto input = entry["input"].get<std::string>();
        const std::string problem = check(entry);
        if (is_skipped(file, input)) {
            if (problem.empty()) {
                ++tally.failed;
                tally.problems.push_back("listed as skipped but passes: " + input);
            } else {
                ++tally.skipped;
            }
            continue;
        }
        if (problem.empty()) {
            ++tally.passed;
        } else {
            ++tally.failed;
            tally.problems.push_back(json(input).dump() + " base " +
                                     entry.value("base", json()).dump() + ":" + problem);
        }
    }
    std::cout << file << ": " << tally.passed << " passed, " << tally.failed << " failed, "
              << tally.skipped << " skipped\n";
    return tally;
}

void expect_clean(const Tally& tally) {
    for (const std::string& problem : tally.problems) ADD_FAILURE() << problem;
    EXPECT_EQ(tally.failed, 0);
}

TEST(UrlConformance, UrlTestData) { expect_clean(run_file("urltestdata.json", check_url_entry)); }

TEST(UrlConformance, ToAscii) { expect_clean(run_file("toascii.json", check_toascii_entry)); }

// The skip list stays within 2% of the entries of both files, whatever the platform.
TEST(UrlConformance, SkipListIsSmallAndUnique) {
    std::size_t entries = 0;
    for (const char* file : {"urltestdata.json", "toascii.json"}) {
        for (const json& entry : load(file)) entries += entry.is_object() ? 1 : 0;
    }
    std::set<std::pair<std::string_view, std::string_view>> seen;
    for (const Skip& skip : skips) {
        EXPECT_TRUE(seen.emplace(skip.file, skip.input).second) << "listed twice: " << skip.input;
        EXPECT_FALSE(skip.reason.empty());
    }
    EXPECT_LE(skips.size() * 50, entries);
}

}  // namespace
}  // namespace lumi::url
