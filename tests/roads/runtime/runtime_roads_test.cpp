// Runs each road of the road executable in a child process and checks standard error byte for
// byte (thread identifiers and backtrace frames by pattern) and how the process ended.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "runtime/messages.hpp"
#include "tests/roads/common/child_process.hpp"
#include "tests/roads/common/report_text.hpp"
#include "tests/roads/runtime/road_stops.hpp"

namespace lumi::roads {
namespace {

namespace msg = rt::messages;

#ifdef _WIN32
// On Windows both endings are exit statuses (first field false), not signals, as `status()` also
// builds them.
constexpr Ending fail_fast_ending{false, 0xC0000409u};
constexpr Ending overflow_ending{false, 0xC00000FDu};
// When false, `BacktraceSetting` stops after counting the frames and never looks for symbol names
// in them.
constexpr bool symbols_checked = false;  // names come without parameters there
#else
// Elsewhere the endings are signals (first field true): fail-fast aborts, and a stack overflow
// ends with a segmentation fault.
constexpr Ending fail_fast_ending{true, 6};  // SIGABRT
constexpr Ending overflow_ending{true, 11};  // SIGSEGV
constexpr bool symbols_checked = true;
#endif
// Builds an ordinary exit ending; roads whose stop is reported and unwound to the end expect
// `status(101)`.
constexpr Ending status(std::uint32_t value) { return {false, value}; }

ChildOutcome run_road(const std::string& mode, const EnvironmentChanges& environment,
                      ErrorStream error_stream) {
    // The road executable gets the mode as its only argument; the environment changes and the
    // wiring of standard error go along with it.
    return run_child({{RUNTIME_ROAD_PATH, mode}, environment, error_stream});
}

// Formats a site as the report writes it, file, line and column joined by colons, e.g.
// "a.cpp:3:7".
std::string location(const std::source_location& where) {
    return std::string(where.file_name()) + ":" + std::to_string(where.line()) + ":" +
           std::to_string(where.column());
}

// Builds the report's opening in the form that `normalise` leaves, with the thread identifier as
// "<id>". For example, head("main", a site at a.cpp:3:7, "m") gives "\nthread 'main' (<id>)
// panicked at a.cpp:3:7:\nm\n".
std::string head(std::string_view name, const std::source_location& where,
                 std::string_view message) {
    return "\nthread '" + std::string(name) + "' (<id>) panicked at " + location(where) + ":\n" +
           std::string(message) + "\n";
}

// Maps the variable to nullopt so the child sees it unset, which `BacktraceSetting` shows to be
// the "off" case.
const EnvironmentChanges backtrace_off = {{"LUMIDRAFT_BACKTRACE", std::nullopt}};
EnvironmentChanges backtrace(const char* value) { return {{"LUMIDRAFT_BACKTRACE", value}}; }

// This line follows a report when backtraces are off, but per the second-report road only the
// process's first report carries it.
const std::string hint(msg::hint_line);
const std::string worker(worker_name);

// One road: its mode argument, the expected normalised standard error, the ending, and standard
// output, which is empty unless a road gives it.
struct Road {
    const char* mode;
    std::string expected_error;
    Ending ending;
    std::string expected_output = "";
};

class RuntimeRoads : public testing::TestWithParam<Road> {};

// Every road runs with backtraces off and standard error captured. Standard error is compared
// after normalising, standard output byte for byte.
TEST_P(RuntimeRoads, WritesItsReportAndEndsAsExpected) {
    const Road& road = GetParam();
    const ChildOutcome outcome = run_road(road.mode, backtrace_off, ErrorStream::captured);
    EXPECT_EQ(normalise(outcome.standard_error).text, road.expected_error);
    EXPECT_EQ(outcome.standard_output, road.expected_output);
    EXPECT_EQ(outcome.ending, road.ending);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, RuntimeRoads,
    testing::Values(
        Road{"main-return", "", status(0), "buffered\n"},
        Road{"main-stop", head("main", main_stop, "road stop on main") + hint, status(101)},
        Road{"thread-stop",
             head(worker, worker_stop, "road stop on a worker") + hint + "worker failed\n",
             status(101)},
        Road{"unnamed-thread-stop", head("<unnamed>", worker_stop, "road stop on a worker") + hint,
             status(101)},
        // The second report of the process goes without the hint line.
        Road{"second-report",
             head(worker, worker_stop, "road stop on a worker") + hint +
                 head("main", main_stop, "road stop on main"),
             status(101)},
        Road{"long-head", head("main", main_stop, std::string(long_message_size, 'x')) + hint,
             status(101)},
        Road{"nested",
             "panicked at " + location(nested_stop) + ":\ninner\n" +
                 std::string(msg::nested_failure_line),
             fail_fast_ending},
        Road{"nested-composed",
             "panicked at " + location(nested_stop) + ":\n\n" +
                 std::string(msg::nested_failure_line),
             fail_fast_ending},
        Road{"foreign-exception", std::string(msg::foreign_exception_line), fail_fast_ending},
        Road{"missing-value", head("main", main_stop, msg::missing_value) + hint, status(101)},
        Road{"alloc-first",
             "memory allocation of " + std::to_string(first_failed_size) + " bytes failed\n" + hint,
             fail_fast_ending},
        Road{"print-then-stop", "lost\n" + head("main", main_stop, "road stop on main") + hint,
             status(101), "printed\n"},
        Road{"exit-flush", "", status(3), "buffered\n"},
        // Clean-up runs once: the buffered line comes out once, and no thread waits forever.
        Road{"exit-two-threads", "", status(7), "buffered once\n"}),
    [](const testing::TestParamInfo<Road>& road) {
        // Test names may hold only letters, digits and underscores, so "main-stop" becomes
        // "main_stop".
        std::string name = road.param.mode;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST(RuntimeRoads, ExitDoesNotWaitForAThreadThatHoldsStandardOutput) {
    // The road ends itself with a line and status 99 if its end waits.
    const ChildOutcome outcome = run_road("exit-output-held", backtrace_off, ErrorStream::captured);
    // Status 4 with nothing on standard error shows the end did not wait; a waiting end would give
    // status 99 instead.
    EXPECT_EQ(outcome.standard_error, "");
    EXPECT_EQ(outcome.ending, status(4));
#ifndef _WIN32
    // The clean-up left the held bytes. (On Windows the C runtime's own detach writes them when
    // the process ends, whatever the clean-up did.)
    EXPECT_EQ(outcome.standard_output, "");
#endif
}

TEST(RuntimeRoads, NonUnwindingFailureReportsThenEnds) {
    const ChildOutcome outcome = run_road("non-unwinding", backtrace_off, ErrorStream::captured);
    // The line and column inside runtime/fatal.cpp are matched as digits. A backslash goes before
    // each '.', '(' and ')' of the hint so those match literally; any other regex metacharacter in
    // the hint would be read as syntax.
    const std::regex expected(
        "\nthread 'main' \\(<id>\\) panicked at runtime/fatal\\.cpp:[0-9]+:"
        "[0-9]+:\npanic in a function that cannot unwind\n" +
        std::regex_replace(hint, std::regex(R"([.()])"), "\\$&") +
        "thread caused non-unwinding panic\\. aborting\\.\n");
    // Standard error is streamed on failure so the raw text shows next to the mismatch.
    EXPECT_TRUE(std::regex_match(normalise(outcome.standard_error).text, expected))
        << outcome.standard_error;
    EXPECT_EQ(outcome.ending, fail_fast_ending);
}

TEST(RuntimeRoads, RequiredValueErrorNamesTheDebugForm) {
    const ChildOutcome outcome = run_road("value-error", backtrace_off, ErrorStream::captured);
    // The head up to the message, which follows at once.
    const auto head_of = [](const std::string& text) { return text.substr(0, text.size() - 1); };
    EXPECT_THAT(normalise(outcome.standard_error).text,
                testing::StartsWith(head_of(head("main", main_stop, "")) +
                                    "a required value was an error: OperatingSystemError { "
                                    "code: 2, kind: not_found, message: \""));
    EXPECT_EQ(outcome.ending, status(101));
}

// The setting is read once: every value but absent, "0" and "full" asks for the short form.
struct SettingCase {
    // nullopt leaves the variable unset; any other value, even empty, is set as given.
    std::optional<std::string> value;
    enum { off, short_form, full } mode;
};

class BacktraceSetting : public testing::TestWithParam<SettingCase> {};

// "off" returns after the text check because there is no backtrace. The other modes expect
// "<frames>" in the text and exactly one split-out backtrace to inspect.
TEST_P(BacktraceSetting, SelectsTheReportsBacktrace) {
    const SettingCase& setting = GetParam();
    const ChildOutcome outcome =
        run_road("main-stop", {{"LUMIDRAFT_BACKTRACE", setting.value}}, ErrorStream::captured);
    const Normalised report = normalise(outcome.standard_error);
    const std::string report_head = head("main", main_stop, "road stop on main");
    EXPECT_EQ(outcome.ending, status(101));
    switch (setting.mode) {
        case SettingCase::off:
            EXPECT_EQ(report.text, report_head + hint);
            return;
        case SettingCase::short_form:
            EXPECT_EQ(report.text, report_head + "stack backtrace:\n<frames>\n" +
                                       std::string(msg::short_backtrace_note));
            break;
        case SettingCase::full:
            EXPECT_EQ(report.text, report_head + "stack backtrace:\n<frames>\n");
            break;
    }
    // `ASSERT` ends the test here, before `backtraces[0]` is read, if normalising did not find
    // exactly one backtrace.
    ASSERT_EQ(report.backtraces.size(), 1u);
    const std::vector<std::string>& frames = report.backtraces[0];
    if (setting.mode == SettingCase::short_form) {
        EXPECT_THAT(frames.back(), testing::HasSubstr("main_call_frame"));
    }
    if (!symbols_checked) return;
    // Counts the frames whose text contains `part`; a count of 0 or at least 1 is all that is
    // checked.
    const auto named = [&](const char* part) {
        return std::count_if(frames.begin(), frames.end(), [&](const std::string& frame) {
            return frame.find(part) != std::string::npos;
        });
    };
    if (setting.mode == SettingCase::short_form) {
        // From the frame that raised the stop to the application's entry frame, no further.
        EXPECT_EQ(named("fail_with_message"), 0) << testing::PrintToString(frames);
        // The short form's first frame is the one that raised the stop, whose name contains
        // "lambda".
        EXPECT_THAT(frames.front(), testing::HasSubstr("lambda"));
    } else {
        // The full form keeps the frames inside the stop machinery and the runtime's start alike.
        EXPECT_GE(named("fail_with_message"), 1) << testing::PrintToString(frames);
        EXPECT_GE(named("runtime_start"), 1) << testing::PrintToString(frames);
    }
}

// Only absent and "0" turn backtraces off, and only lowercase "full" gives the full form. "FULL",
// "1", "yes" and even "" give the short form.
INSTANTIATE_TEST_SUITE_P(Values, BacktraceSetting,
                         testing::Values(SettingCase{std::nullopt, SettingCase::off},
                                         SettingCase{"0", SettingCase::off},
                                         SettingCase{"full", SettingCase::full},
                                         SettingCase{"1", SettingCase::short_form},
                                         SettingCase{"", SettingCase::short_form},
                                         SettingCase{"FULL", SettingCase::short_form},
                                         SettingCase{"yes", SettingCase::short_form}));

TEST(RuntimeRoads, ShortBacktraceOfAThreadEndsAtItsMarkerFrame) {
    // The variable is set to "1" here, so the worker's report carries a short backtrace in place
    // of the hint, and "worker failed\n" still follows.
    const ChildOutcome outcome = run_road("thread-stop", backtrace("1"), ErrorStream::captured);
    const Normalised report = normalise(outcome.standard_error);
    EXPECT_EQ(report.text, head(worker, worker_stop, "road stop on a worker") +
                               "stack backtrace:\n<frames>\n" +
                               std::string(msg::short_backtrace_note) + "worker failed\n");
    ASSERT_EQ(report.backtraces.size(), 1u);
    // A worker's short backtrace ends at the thread's own marker frame, not at `main_call_frame`.
    EXPECT_THAT(report.backtraces[0].back(), testing::HasSubstr("thread_call_frame"));
}

TEST(RuntimeRoads, FailureDuringCleanupGetsAFullBacktraceThenEnds) {
    const ChildOutcome outcome = run_road("cleanup-stop", backtrace_off, ErrorStream::captured);
    const Normalised report = normalise(outcome.standard_error);
    // The first report gets the hint. The report raised during clean-up gets a full backtrace
    // although the variable is unset, followed by the failure-during-unwinding line.
    EXPECT_EQ(report.text, head("main", main_stop, "road stop on main") + hint +
                               head("main", cleanup_stop, "road stop in clean-up") +
                               "stack backtrace:\n<frames>\n" +
                               std::string(msg::failure_during_unwinding_line));
    EXPECT_EQ(outcome.ending, fail_fast_ending);
}

TEST(RuntimeRoads, SecondAllocationFailureSkipsTheBacktrace) {
    // Standard error is compared raw: neither allocation report carries a thread identifier or
    // frames.
    const ChildOutcome outcome = run_road("alloc-second", backtrace("1"), ErrorStream::captured);
    const std::string first =
        "memory allocation of " + std::to_string(first_failed_size) + " bytes failed\n";
    const std::string second = "memory allocation of " + std::to_string(second_failed_size) +
                               " bytes failed\n" + std::string(msg::skipping_backtrace_line);
    EXPECT_EQ(outcome.standard_error, first + second);
    EXPECT_EQ(outcome.ending, fail_fast_ending);
}

TEST(RuntimeRoads, MissingStandardErrorLosesTextSilently) {
    // No "failed printing" stop: the text counts as written and the road goes on.
    const ChildOutcome outcome = run_road("print-then-stop", backtrace_off, ErrorStream::closed);
    // Standard error is closed, so only standard output and the ending can show that the road went
    // on.
    EXPECT_EQ(outcome.standard_output, "printed\n");
    EXPECT_EQ(outcome.ending, status(101));
}

TEST(RuntimeRoads, BrokenPipeStopsThePrintButNotTheReports) {
    // The worker's report is lost silently; the print raises its stop, which ends with 101.
    const ChildOutcome outcome =
        run_road("print-after-thread-stop", backtrace_off, ErrorStream::reader_gone);
    EXPECT_EQ(outcome.standard_output, "before\n");
    EXPECT_EQ(outcome.ending, status(101));
}

TEST(RuntimeRoads, StackOverflowOfAStartedThreadNamesIt) {
    const ChildOutcome outcome = run_road("overflow-thread", backtrace_off, ErrorStream::captured);
    const std::string line =
        "\nthread '" + std::string(overflow_name) + "' (<id>) has overflowed its stack\n";
    const std::string text = normalise(outcome.standard_error).text;
    // Under Wine only the start of the text is checked and the ending is not, since the process
    // goes on past the thread's end.
    if (running_under_wine()) {
        // Wine ends only the thread; the join then finds the packet still held.
        EXPECT_THAT(text, testing::StartsWith(line));
        return;
    }
    // Elsewhere the overflow line is the whole of standard error, and the process ends with
    // `overflow_ending`.
    EXPECT_EQ(text, line);
    EXPECT_EQ(outcome.ending, overflow_ending);
}

TEST(RuntimeRoads, StackOverflowOfTheMainThreadNamesItMain) {
    // Skipped under Wine: the process would not end, so neither the text nor the ending could be
    // checked.
    if (running_under_wine()) GTEST_SKIP() << "Wine does not end the process on an overflow";
    const ChildOutcome outcome = run_road("overflow-main", backtrace_off, ErrorStream::captured);
    EXPECT_EQ(normalise(outcome.standard_error).text,
              "\nthread 'main' (<id>) has overflowed its stack\n");
    EXPECT_EQ(outcome.ending, overflow_ending);
}

}  // namespace
}  // namespace lumi::roads
