// Runs the test build of the allowed-command table with a malformed host as a child process: the
// stop must carry the URL pattern compiler's error in its debug form, at the caller's location,
// end the process with status 101, and leave nothing of the table behind.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "context/authority/command_grant.hpp"
#include "support/url/url.hpp"
#include "tests/roads/common/child_process.hpp"
#include "tests/roads/common/report_text.hpp"

namespace lumi::roads {
namespace {

const std::string malformed_pattern = std::string("https://") + MALFORMED_HOST + "/*";

ChildOutcome run_road(const std::string& argument = "") {
    ChildRequest request{{AUTHORITY_ROAD_PATH}};
    if (!argument.empty()) request.arguments.push_back(argument);
    return run_child(request);
}

TEST(AuthorityRoads, TheHostPassesTheUrlParserAndFailsThePatternCompiler) {
    EXPECT_TRUE(lumi::url::parse_url(std::string("https://") + MALFORMED_HOST + "/").has_value());
    EXPECT_FALSE(lumi::context::parse_remote_page_pattern(malformed_pattern).has_value());
}

TEST(AuthorityRoads, AMalformedRemotePatternStopsAtTheCallersLocation) {
    const std::string error =
        debug_form(lumi::context::parse_remote_page_pattern(malformed_pattern).error());
    const std::regex expected =
        required_value_report("tests/roads/authority/malformed_host_main.cpp", error);
    const ChildOutcome outcome = run_road();
    EXPECT_TRUE(std::regex_match(outcome.standard_error, expected)) << outcome.standard_error;
    EXPECT_EQ(outcome.ending, exit_status(101));
    EXPECT_EQ(outcome.standard_output, "");
}

TEST(AuthorityRoads, AFailedBuildReleasesEverythingItBuilt) {
    const ChildOutcome outcome = run_road("released");
    // Standard output is in text mode on Windows.
    EXPECT_TRUE(
        std::regex_match(outcome.standard_output, std::regex("stopped: yes, blocks left: 0\r?\n")))
        << outcome.standard_output;
    EXPECT_EQ(outcome.ending, exit_status(0));
}

}  // namespace
}  // namespace lumi::roads
