// Runs the test build of the allowed-command table with a malformed host as a child process: the
// stop must carry the URL pattern compiler's error in its debug form, at the caller's location,
// end the process with status 101, and leave nothing of the table behind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "context/authority/command_grant.hpp"
#include "runtime/messages.hpp"
#include "support/url/url.hpp"

namespace {

namespace msg = lumi::rt::messages;

constexpr const char* road = "authority_road_bad_host";
const std::string malformed_pattern = std::string("https://") + MALFORMED_HOST + "/*";

struct Outcome {
    std::string standard_output;
    std::string standard_error;
    int status = -1;  // the exit status, or -1 when the child did not exit normally
};

std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the road next to this test (ctest starts it in its own build folder).
Outcome run_road(const std::string& argument = "") {
#ifdef _WIN32
    const std::string program = std::string(road) + ".exe";
#else
    const std::string program = std::string("./") + road;
#endif
    const std::string out = std::string(road) + ".out", err = std::string(road) + ".err";
    const int raw = std::system((program + " " + argument + " >" + out + " 2>" + err).c_str());
    Outcome outcome{read_file(out), read_file(err), -1};
#ifdef _WIN32
    outcome.status = raw;
#else
    if ((raw & 0x7f) == 0) outcome.status = (raw >> 8) & 0xff;
#endif
    return outcome;
}

std::string escaped(std::string_view text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(std::string(text), special, R"(\$&)");
}

TEST(AuthorityRoads, TheHostPassesTheUrlParserAndFailsThePatternCompiler) {
    EXPECT_TRUE(lumi::url::parse_url(std::string("https://") + MALFORMED_HOST + "/").has_value());
    EXPECT_FALSE(lumi::context::parse_remote_page_pattern(malformed_pattern).has_value());
}

TEST(AuthorityRoads, AMalformedRemotePatternStopsAtTheCallersLocation) {
    const std::string error =
        debug_form(lumi::context::parse_remote_page_pattern(malformed_pattern).error());
    const std::regex expected(
        "\nthread 'main' \\([0-9]+\\) panicked at "
        "tests/roads/authority/malformed_host_main\\.cpp:[0-9]+:[0-9]+:\n" +
        escaped(msg::required_value_error) + ": " + escaped(error) + "\n" +
        escaped(msg::hint_line));
    const Outcome outcome = run_road();
    EXPECT_TRUE(std::regex_match(outcome.standard_error, expected)) << outcome.standard_error;
    EXPECT_EQ(outcome.status, 101);
    EXPECT_EQ(outcome.standard_output, "");
}

TEST(AuthorityRoads, AFailedBuildReleasesEverythingItBuilt) {
    const Outcome outcome = run_road("released");
    // Standard output is in text mode on Windows.
    EXPECT_TRUE(
        std::regex_match(outcome.standard_output, std::regex("stopped: yes, blocks left: 0\r?\n")))
        << outcome.standard_output;
    EXPECT_EQ(outcome.status, 0);
}

}  // namespace
