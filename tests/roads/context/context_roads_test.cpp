// Runs the test builds of the context with malformed built-in texts as child processes: the stop
// must name the first malformed text met with its error's debug form, at the caller's location,
// and end the process with status 101 after releasing everything built so far.

#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "support/semver/semver.hpp"
#include "support/url/url.hpp"
#include "tests/roads/common/child_process.hpp"
#include "tests/roads/common/report_text.hpp"

namespace lumi::roads {
namespace {

// Runs a road built next to this test.
ChildOutcome run_road(const std::string& road, const std::string& argument = "") {
    ChildRequest request{{std::string(ROADS_DIR) + "/" + road + ROAD_SUFFIX}};
    if (!argument.empty()) request.arguments.push_back(argument);
    return run_child(request);
}

// The report of the main thread's stop: the head at the call in the road's source, the message,
// then the hint line of the first report.
std::regex expected_report(std::string_view debug_form) {
    return required_value_report("tests/roads/context/context_road.cpp", debug_form);
}

std::string version_error() {
    return debug_form(lumi::semver::parse_semantic_version(MALFORMED_VERSION).error());
}

std::string address_error() { return debug_form(lumi::url::parse_url(MALFORMED_ADDRESS).error()); }

TEST(ContextRoads, MalformedTextsStopAtTheCallersLocation) {
    struct Case {
        const char* road;
        std::string debug_form;
    };
    // With both texts malformed, the window address is met first.
    const Case cases[] = {
        {"context_road_version", version_error()},
        {"context_road_address", address_error()},
        {"context_road_both", address_error()},
    };
    for (const Case& c : cases) {
        const ChildOutcome outcome = run_road(c.road);
        EXPECT_TRUE(std::regex_match(outcome.standard_error, expected_report(c.debug_form)))
            << c.road << " wrote:\n"
            << outcome.standard_error;
        EXPECT_EQ(outcome.ending, exit_status(101)) << c.road;
        EXPECT_EQ(outcome.standard_output, "") << c.road;
    }
}

TEST(ContextRoads, AFailedConstructionReleasesEverythingItBuilt) {
    for (const char* road : {"context_road_version", "context_road_address"}) {
        const ChildOutcome outcome = run_road(road, "released");
        EXPECT_EQ(outcome.standard_output, "stopped: yes, blocks left: 0\n") << road;
        EXPECT_EQ(outcome.ending, exit_status(0)) << road;
    }
}

}  // namespace
}  // namespace lumi::roads
