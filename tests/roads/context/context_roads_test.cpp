// Runs the test builds of the context with malformed built-in texts as child processes: the stop
// must name the first malformed text met with its error's debug form, at the caller's location,
// and end the process with status 101 after releasing everything built so far.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "runtime/messages.hpp"
#include "support/semver/semver.hpp"
#include "support/url/url.hpp"

namespace {

namespace msg = lumi::rt::messages;

struct Outcome {
    std::string standard_output;
    std::string standard_error;
    int status = -1;  // the exit status, or -1 when the child did not exit normally
};

std::string read_file(const std::string& name, std::ios::openmode mode) {
    std::ifstream in(name, mode);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a road next to this test (ctest starts it in its own build folder) with standard output
// and standard error in files.
Outcome run_road(const std::string& road, const std::string& argument = "") {
#ifdef _WIN32
    const std::string program = road + ".exe";
#else
    const std::string program = "./" + road;
#endif
    const std::string stem = argument.empty() ? road : road + "-" + argument;
    const std::string out = stem + ".out", err = stem + ".err";
    const int raw = std::system((program + " " + argument + " >" + out + " 2>" + err).c_str());
    // The road's own lines are text; the report is written byte for byte.
    Outcome outcome{read_file(out, std::ios::in), read_file(err, std::ios::binary), -1};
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

// The report of the main thread's stop: the head at the call in the road's source, the message,
// then the hint line of the first report.
std::regex expected_report(std::string_view debug_form) {
    return std::regex(
        "\nthread 'main' \\([0-9]+\\) panicked at "
        "tests/roads/context/context_road\\.cpp:[0-9]+:[0-9]+:\n" +
        escaped(msg::required_value_error) + ": " + escaped(debug_form) + "\n" +
        escaped(msg::hint_line));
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
        const Outcome outcome = run_road(c.road);
        EXPECT_TRUE(std::regex_match(outcome.standard_error, expected_report(c.debug_form)))
            << c.road << " wrote:\n"
            << outcome.standard_error;
        EXPECT_EQ(outcome.status, 101) << c.road;
        EXPECT_EQ(outcome.standard_output, "") << c.road;
    }
}

TEST(ContextRoads, AFailedConstructionReleasesEverythingItBuilt) {
    for (const char* road : {"context_road_version", "context_road_address"}) {
        const Outcome outcome = run_road(road, "released");
        EXPECT_EQ(outcome.standard_output, "stopped: yes, blocks left: 0\n") << road;
        EXPECT_EQ(outcome.status, 0) << road;
    }
}

}  // namespace
