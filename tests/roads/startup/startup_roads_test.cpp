// Runs the client's executable and test builds of it (a malformed built-in text, or the stand-in
// shell) as child processes, and checks standard error byte for byte (thread identifiers and
// backtrace frames by pattern), standard output and how the process ended.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <grp.h>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "context/authority/command_grant.hpp"
#include "runtime/messages.hpp"
#include "runtime/thread.hpp"
#include "support/semver/semver.hpp"
#include "support/url/url.hpp"
#include "tests/roads/common/child_process.hpp"
#include "tests/roads/common/report_text.hpp"

namespace lumi::roads {
namespace {

namespace fs = std::filesystem;

// The texts that the start-up words itself, as a reader of standard error sees them.
const std::string context_thread = "vitrail builds generated context";
const std::string context_failed_line =
    "the generated Vitrail context (ApplicationContext) panicked during its creation\n";
const std::string shell_failed = "error while running Vitrail application: ";
const std::string hint(rt::messages::hint_line);

// The start-up's own stops: the thread start and the construction, and the shell's error.
const std::string thread_start_site = "src/lib.cpp:4:14";
const std::string shell_site = "src/lib.cpp:5:10";

constexpr Ending failed = exit_status(101);

std::string report(const std::string& thread, const std::string& site, const std::string& message) {
    return "\nthread '" + thread + "' (<id>) panicked at " + site + ":\n" + message + "\n";
}

std::string required_value(const std::string& debug_form) {
    return std::string(rt::messages::required_value_error) + ": " + debug_form;
}

const std::string no_display_report =
    report(
        "main", shell_site,
        shell_failed + "ShellError { kind: NoDisplay, detail: \"no display could be opened\" }") +
    hint;
const std::string no_host_report =
    report("main", shell_site,
           shell_failed +
               "ShellError { kind: NoWebViewHost, detail: \"this build of the shell has "
               "no web-view host\" }") +
    hint;
const std::string test_shell_report =
    report("main", shell_site,
           shell_failed +
               "ShellError { kind: TestError, detail: \"the test shell was told to "
               "fail\" }") +
    hint;

std::string context_failure(const std::string& debug_form) {
    return report(context_thread, thread_start_site, required_value(debug_form)) + hint +
           context_failed_line;
}
const std::string bad_version_report =
    context_failure(debug_form(semver::parse_semantic_version(MALFORMED_VERSION).error()));
const std::string bad_address_report =
    context_failure(debug_form(url::parse_url(MALFORMED_ADDRESS).error()));
const std::string bad_host_report = context_failure(debug_form(
    context::parse_remote_page_pattern(std::string("https://") + MALFORMED_HOST + "/*").error()));

// The stand-in shell's instruction, with the backtrace setting off and no display to open.
EnvironmentChanges shell_told(std::optional<std::string> mode) {
    return {{"LUMIDRAFT_TEST_SHELL", std::move(mode)},
            {"LUMIDRAFT_BACKTRACE", std::nullopt},
            {"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt}};
}

struct Road {
    const char* name;
    const char* program;
    std::optional<std::string> shell_mode;
    std::vector<std::string> arguments;
    std::string expected_error;
    Ending ending;
};

const std::vector<std::string> some_arguments = {"--version", "-h", "/tmp/x", "", "\xc3\xbc"};

class StartupRoads : public testing::TestWithParam<Road> {};

TEST_P(StartupRoads, WritesItsReportAndEndsAsTheRoadSays) {
    const Road& road = GetParam();
    ChildRequest request{{road.program}, shell_told(road.shell_mode)};
    request.arguments.insert(request.arguments.end(), road.arguments.begin(), road.arguments.end());
    const ChildOutcome outcome = run_child(request);
    EXPECT_EQ(normalise(outcome.standard_error).text, road.expected_error);
    EXPECT_EQ(outcome.standard_output, "");
    EXPECT_EQ(outcome.ending, road.ending);
}

// Arguments on the command line change nothing: each road is run with and without them.
INSTANTIATE_TEST_SUITE_P(
    Roads, StartupRoads,
    testing::Values(
        Road{
            "product_without_display", LUMIDRAFT_PATH, std::nullopt, {}, no_display_report, failed},
        Road{"product_without_display_with_arguments", LUMIDRAFT_PATH, std::nullopt, some_arguments,
             no_display_report, failed},
        Road{"build_without_web_view_host",
             LUMIDRAFT_NO_HOST_PATH,
             std::nullopt,
             {},
             no_host_report,
             failed},
        Road{"shell_error", LUMIDRAFT_TEST_SHELL_PATH, "error", {}, test_shell_report, failed},
        Road{"shell_error_with_arguments", LUMIDRAFT_TEST_SHELL_PATH, "error", some_arguments,
             test_shell_report, failed},
        Road{"shell_returns_nothing", LUMIDRAFT_TEST_SHELL_PATH, "nothing", {}, "", exit_status(0)},
        Road{"shell_returns_nothing_with_arguments", LUMIDRAFT_TEST_SHELL_PATH, "nothing",
             some_arguments, "", exit_status(0)},
        Road{"malformed_version",
             LUMIDRAFT_BAD_VERSION_PATH,
             std::nullopt,
             {},
             bad_version_report,
             failed},
        Road{"malformed_version_with_arguments", LUMIDRAFT_BAD_VERSION_PATH, std::nullopt,
             some_arguments, bad_version_report, failed},
        Road{"malformed_window_address",
             LUMIDRAFT_BAD_ADDRESS_PATH,
             std::nullopt,
             {},
             bad_address_report,
             failed},
        Road{"malformed_remote_pattern_host",
             LUMIDRAFT_BAD_HOST_PATH,
             std::nullopt,
             {},
             bad_host_report,
             failed}),
    [](const testing::TestParamInfo<Road>& road) { return std::string(road.param.name); });

TEST(StartupRoads, TheContextThreadsNameIsTheFirstAllocationAndAsksForExactlyItsLength) {
    // The build's first allocation after entering the start-up gets nothing: the report names
    // the 32 bytes of the name, no thread is started, and the process ends without unwinding.
    const ChildOutcome outcome =
        run_child({{LUMIDRAFT_NAME_ALLOCATION_PATH}, shell_told(std::nullopt)});
    EXPECT_EQ(outcome.standard_error, "memory allocation of 32 bytes failed\n" + hint);
    EXPECT_EQ(outcome.standard_output, "");
    EXPECT_EQ(outcome.ending, (Ending{true, 6}));  // SIGABRT
}

TEST(StartupRoads, FatalStopInsideTheShellPassesThrough) {
    // The shell's own report, at the shell's location; the start-up adds nothing of its own.
    const ChildOutcome outcome = run_child({{LUMIDRAFT_TEST_SHELL_PATH}, shell_told("stop")});
    const std::string text = normalise(outcome.standard_error).text;
    const std::string site = "shell/backends/test/run_shell.cpp:[0-9]+:[0-9]+";
    EXPECT_TRUE(
        std::regex_match(text, std::regex("\nthread 'main' \\(<id>\\) panicked at " + site +
                                          ":\nthe test shell was told to stop\nhint: .*\n")))
        << text;
    EXPECT_EQ(outcome.ending, failed);
}

TEST(StartupRoads, ShortBacktracesEndAtTheStartUpsCallFrames) {
    const EnvironmentChanges short_form = {{"LUMIDRAFT_BACKTRACE", "1"},
                                           {"LUMIDRAFT_TEST_SHELL", "error"}};
    const std::string head_of_backtrace =
        "stack backtrace:\n<frames>\n" + std::string(rt::messages::short_backtrace_note);
    struct Case {
        const char* program;
        std::string expected;
        const char* last_frame;
    };
    const Case cases[] = {
        {LUMIDRAFT_BAD_VERSION_PATH,
         report(context_thread, thread_start_site,
                required_value(
                    debug_form(semver::parse_semantic_version(MALFORMED_VERSION).error()))) +
             head_of_backtrace + context_failed_line,
         "lumi::context_call_frame"},
        {LUMIDRAFT_TEST_SHELL_PATH,
         report("main", shell_site,
                shell_failed + "ShellError { kind: TestError, detail: \"the test shell was told "
                               "to fail\" }") +
             head_of_backtrace,
         "lumi::rt::main_call_frame"},
    };
    for (const Case& road : cases) {
        const ChildOutcome outcome = run_child({{road.program}, short_form});
        const Normalised report_text = normalise(outcome.standard_error);
        EXPECT_EQ(report_text.text, road.expected);
        ASSERT_EQ(report_text.backtraces.size(), 1u) << outcome.standard_error;
        EXPECT_THAT(report_text.backtraces[0].back(), testing::HasSubstr(road.last_frame))
            << testing::PrintToString(report_text.backtraces[0]);
        EXPECT_EQ(outcome.ending, failed);
    }
}

TEST(StartupRoads, ContextFailureEndsWith101WhateverStandardErrorIs) {
    // Closed: every text is lost without a word. Reader gone: the reports are lost, and the
    // step's own line raises the printing stop on the main thread, which ends with 101 as well.
    for (const ErrorStream stream : {ErrorStream::closed, ErrorStream::reader_gone}) {
        for (const char* program : {LUMIDRAFT_BAD_VERSION_PATH, LUMIDRAFT_BAD_HOST_PATH}) {
            ChildRequest request{{program}, shell_told(std::nullopt), stream};
            const ChildOutcome outcome = run_child(request);
            EXPECT_EQ(outcome.standard_output, "") << program;
            EXPECT_EQ(outcome.ending, failed) << program;
        }
    }
}

// "thread \"<name>\" stack <bytes>" lines of the naming build, until the shell is entered.
struct Naming {
    std::string name;
    std::uint64_t stack = 0;
};

TEST(StartupRoads, ThreadsCarryTheirNamesAtTheSystem) {
    RunningChild child({{LUMIDRAFT_NAMING_PATH, "ignored", "--argument"}, shell_told("hold")});
    std::vector<Naming> named;
    std::optional<std::string> entered;
    static const std::regex naming_line("thread \"(.*)\" stack ([0-9]+)");
    while (auto line = child.read_output_line()) {
        std::smatch match;
        if (std::regex_match(*line, match, naming_line)) {
            named.push_back({match[1], std::stoull(match[2])});
            continue;
        }
        entered = *line;
        break;
    }
    ASSERT_EQ(entered, "shell entered " + std::to_string(child.pid()));

    // While the shell holds the process: the context thread has been joined, only the main
    // thread is left, and its system name is "main".
    const fs::path task_dir = fs::path("/proc") / std::to_string(child.pid()) / "task";
    const auto tasks = std::distance(fs::directory_iterator(task_dir), fs::directory_iterator());
    std::ifstream comm(task_dir / std::to_string(child.pid()) / "comm");
    std::string main_name;
    std::getline(comm, main_name);
    child.write_input("\n");
    const ChildOutcome outcome = child.finish();

    EXPECT_EQ(tasks, 1);
    EXPECT_EQ(main_name, "main");
    // The main thread is named first; the context creation thread is named from itself, and the
    // system keeps 15 bytes of its name.
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0].name, "main");
    EXPECT_EQ(named[1].name, context_thread.substr(0, 15));
    EXPECT_EQ(named[1].stack, 8u * 1024 * 1024);
    EXPECT_EQ(outcome.standard_error, "");
    EXPECT_EQ(outcome.ending, exit_status(0));
}

// The thread start refused: an unprivileged user whose process limit leaves no room for one
// more thread. The client's start-up (in its build without GTK, since WebKit's library starts a
// thread as it loads) and the test builds are copied where that user can run them.
class RefusedThreadStart : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the client as another user";
        folder_ = fs::temp_directory_path() / ("startup-roads-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        fs::permissions(folder_, fs::perms(0755));
    }
    void TearDown() override {
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    std::string runnable_copy(const char* program) {
        const fs::path copy = folder_ / fs::path(program).filename();
        fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
        fs::permissions(copy, fs::perms(0755));
        return copy.string();
    }

    // Runs the program as a user of its own, with a limit of exactly the tasks that the user
    // already has plus this one; an exec refused because another task of that user appeared in
    // between is tried again.
    ChildOutcome run_limited(const std::string& program, const EnvironmentChanges& environment) {
        const uid_t user = 60000 + static_cast<uid_t>(::getpid() % 5000);
        for (int attempt = 0;; ++attempt) {
            const rlim_t limit = static_cast<rlim_t>(tasks_of(user)) + 1;
            ChildRequest request{{program}, environment};
            request.before_exec = [user, limit] {
                const rlimit tasks{limit, limit};
                if (::chdir("/") != 0 || ::setrlimit(RLIMIT_NPROC, &tasks) != 0 ||
                    ::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0 ||
                    ::setresuid(user, user, user) != 0) {
                    ::_exit(exec_failed_status);
                }
            };
            ChildOutcome outcome = run_child(request);
            if (outcome.ending != exit_status(exec_failed_status) || attempt == 3) return outcome;
        }
    }

    // The client never ends with this status: only the switch of user or the exec can.
    static bool refused_to_start(const ChildOutcome& outcome) {
        return outcome.ending == exit_status(exec_failed_status);
    }

    // The tasks (threads) whose real user is `user`: what the process limit counts.
    static long tasks_of(uid_t user) {
        long count = 0;
        const std::string wanted = "Uid:\t" + std::to_string(user) + "\t";
        std::error_code ignored;
        for (const auto& process : fs::directory_iterator("/proc", ignored)) {
            for (const auto& task : fs::directory_iterator(process.path() / "task", ignored)) {
                std::ifstream status(task.path() / "status");
                std::string line;
                while (std::getline(status, line)) {
                    if (line.starts_with(wanted)) ++count;
                }
            }
        }
        return count;
    }

    fs::path folder_;
};

TEST_F(RefusedThreadStart, StopsAtTheStartUpWithTheSystemsError) {
    const std::string expected = report("main", thread_start_site,
                                        "unable to create thread with 8MiB stack: " +
                                            debug_form(rt::OperatingSystemError{EAGAIN})) +
                                 hint;
    const ChildOutcome product =
        run_limited(runnable_copy(LUMIDRAFT_NO_HOST_PATH), shell_told(std::nullopt));
    if (refused_to_start(product)) {
        GTEST_SKIP() << "this machine does not let the test run a program as an unprivileged user "
                        "with a process limit";
    }
    EXPECT_EQ(normalise(product.standard_error).text, expected);
    EXPECT_EQ(product.ending, failed);

    // No routine ran and the shell was never entered: the naming build tells of the main thread
    // alone, and the stand-in shell nothing at all.
    const ChildOutcome naming =
        run_limited(runnable_copy(LUMIDRAFT_NAMING_PATH), shell_told("hold"));
    EXPECT_EQ(normalise(naming.standard_error).text, expected);
    EXPECT_THAT(naming.standard_output, testing::MatchesRegex("thread \"main\" stack [0-9]+\n"));
    EXPECT_EQ(naming.ending, failed);
}

}  // namespace
}  // namespace lumi::roads
