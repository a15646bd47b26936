// The Windows executable's roads under Wine: the real executable and test builds of it, each run
// as a child process, checked by their standard error byte for byte (thread identifiers by
// pattern) and their whole 32-bit exit status.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "runtime/messages.hpp"
#include "support/semver/semver.hpp"
#include "tests/roads/common/child_process.hpp"
#include "tests/roads/common/report_text.hpp"
#include "tests/windows/product/debugged_run.hpp"

namespace lumi::windows_tests {
namespace {

using roads::ChildOutcome;
using roads::ErrorStream;
using roads::exit_status;
using roads::thread_ids_as_pattern;

// Paths of the builds under test, supplied by the build as macros.
const char* const product = LUMIDRAFT_PRODUCT_PATH;
const char* const bad_version_build = LUMIDRAFT_BAD_VERSION_PATH;
const char* const allocation_failure_build = LUMIDRAFT_ALLOCATION_FAILURE_PATH;

// Puts the program in front of its arguments and passes no extra environment variables.
ChildOutcome run_child(const char* program, std::vector<std::string> arguments = {},
                       ErrorStream stream = ErrorStream::captured) {
    arguments.insert(arguments.begin(), program);
    return roads::run_child({std::move(arguments), {}, stream});
}

// The exit status expected after a fatal stop.
constexpr std::uint32_t fatal_status = 101;
// The status expected when the process ends through the fail-fast path.
constexpr std::uint32_t fail_fast_status = 0xC0000409;
// The name is exactly 32 characters long, which the naming and allocation tests below both depend
// on.
constexpr std::wstring_view context_thread_name = L"vitrail builds generated context";

// Every expected report ends with this line.
const std::string hint(rt::messages::hint_line);

}  // namespace

// Declared in the namespace of ThreadFacts so that googletest finds it by argument-dependent
// lookup and prints a failing value as its description and stack size.
void PrintTo(const ThreadFacts& facts, std::ostream* out) {
    *out << ::testing::PrintToString(facts.description) << " with " << facts.stack_reservation
         << " bytes of stack";
}

namespace {

// The expected text after thread identifiers have been replaced by "<id>". It begins with a
// newline, as the report does.
const std::string shell_error_report =
    "\nthread 'main' (<id>) panicked at src/lib.cpp:5:10:\n"
    "error while running Vitrail application: ShellError { kind: NoWebViewHost, detail: \"the "
    "Microsoft Edge WebView2 runtime is not installed\" }\n" +
    hint;

TEST(ProductRoads, WithoutTheWebViewRuntimeTheShellErrorIsReportedUnderMain) {
    // The same report whatever the command line holds and wherever standard error goes.
    struct Case {
        std::vector<std::string> arguments;
        ErrorStream stream;
    };
    const Case cases[] = {
        {{}, ErrorStream::captured},
        {{}, ErrorStream::file},
        {{"--version", "-h", "C:\\some path", "https://elsewhere.example/"}, ErrorStream::captured},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "arguments " << ::testing::PrintToString(c.arguments)
                                          << (c.stream == ErrorStream::file ? ", file" : ", pipe"));
        const ChildOutcome outcome = run_child(product, c.arguments, c.stream);
        EXPECT_EQ(thread_ids_as_pattern(outcome.standard_error), shell_error_report);
        EXPECT_EQ(outcome.ending, exit_status(fatal_status));
    }
}

TEST(ProductRoads, MalformedVersionIsReportedByTheContextThreadThenTheFixedLine) {
    const ChildOutcome outcome = run_child(bad_version_build);
    // The expected message is derived by parsing the same version text, and the assertion confirms
    // that the text really fails to parse.
    const auto version_error = semver::parse_semantic_version(LUMIDRAFT_BAD_VERSION_TEXT);
    ASSERT_FALSE(version_error.has_value());
    EXPECT_EQ(thread_ids_as_pattern(outcome.standard_error),
              "\nthread 'vitrail builds generated context' (<id>) panicked at src/lib.cpp:4:14:\n" +
                  std::string(rt::messages::required_value_error) + ": " +
                  semver::debug_form(version_error.error()) + "\n" + hint +
                  "the generated Vitrail context (ApplicationContext) panicked during its "
                  "creation\n");
    EXPECT_EQ(outcome.ending, exit_status(fatal_status));
}

TEST(ProductRoads, BacktraceOfTheStrippedExecutableNamesItsFrames) {
    // The executable carries no debug information of its own; its debug link leads the symbol
    // handler to the file beside it.
    const ChildOutcome outcome = roads::run_child(
        {{bad_version_build}, {{"LUMIDRAFT_BACKTRACE", "1"}}, ErrorStream::captured});
    // Only the start of the backtrace is matched, since later frames and file locations vary.
    EXPECT_THAT(
        outcome.standard_error,
        testing::HasSubstr("stack backtrace:\n   0: lumi::context::build_application_context\n"
                           "             at "));
    EXPECT_THAT(outcome.standard_error, testing::HasSubstr("build_application_context.cpp:"));
    EXPECT_THAT(outcome.standard_error, testing::HasSubstr(": lumi::context_call_frame\n"));
    EXPECT_EQ(outcome.ending, exit_status(fatal_status));
}

TEST(ProductRoads, AllocationFailureEndsWithTheFailFastStatus) {
    const ChildOutcome outcome = run_child(allocation_failure_build);
    // The requested size 1 << 62 is 4611686018427387904, the same size that the allocation-failure
    // shell asks for, so the message must read "memory allocation of 4611686018427387904 bytes
    // failed".
    EXPECT_EQ(outcome.standard_error, "memory allocation of " +
                                          std::to_string(std::uint64_t{1} << 62) +
                                          " bytes failed\n" + hint);
    EXPECT_EQ(outcome.ending, exit_status(fail_fast_status));
}

TEST(ProductRoads, TheContextThreadsNameIsTheFirstAllocationAndAsksForExactlyItsLength) {
    const ChildOutcome outcome = run_child(LUMIDRAFT_NAME_ALLOCATION_PATH);
    // 32 bytes is the length of the context thread's name, so this failure shows that the name is
    // the first allocation and is sized exactly.
    EXPECT_EQ(outcome.standard_error, "memory allocation of 32 bytes failed\n" + hint);
    EXPECT_EQ(outcome.ending, exit_status(fail_fast_status));
}

TEST(ProductThreads, StartUpThreadsCarryTheirNamesAndTheContextThreadEightMebibytes) {
    // The context thread of the malformed-version build is read while its fatal stop is raised,
    // when it is named and still runs; the product's own context thread only as it ends.
    struct Case {
        const char* program;
        bool named;
    };
    // The product's thread is read only as it ends, when its name may already be gone, so only the
    // malformed-version build has its name checked.
    for (const Case& c : {Case{bad_version_build, true}, Case{product, false}}) {
        SCOPED_TRACE(c.program);
        const DebuggedOutcome outcome = run_debugged(c.program);
        EXPECT_EQ(outcome.status, fatal_status);
        EXPECT_EQ(outcome.main_description, L"main");
        // Exactly one thread besides the main thread must be started.
        ASSERT_EQ(outcome.started_threads.size(), 1u);
        const ThreadFacts& context_thread = outcome.started_threads.begin()->second;
        if (c.named) {
            EXPECT_EQ(context_thread.description, context_thread_name);
            EXPECT_EQ(context_thread.description.size(), 32u);
        }
        // 0x800000 is 8388608 bytes, which is eight mebibytes of reserved stack.
        EXPECT_EQ(context_thread.stack_reservation, 0x800000u);
    }
}

}  // namespace
}  // namespace lumi::windows_tests
