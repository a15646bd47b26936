// The GTK backend's run and the thread it is entered on: the event loop belongs to the thread
// that started the process, and a run entered on any other is the shell's own fatal stop.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/roads/common/child_process.hpp"
#include "tests/roads/common/report_text.hpp"

namespace lumi::roads {
namespace {

const EnvironmentChanges no_display = {{"DISPLAY", std::nullopt},
                                       {"WAYLAND_DISPLAY", std::nullopt},
                                       {"LUMIDRAFT_BACKTRACE", std::nullopt}};

TEST(ShellRoads, RunOnAnotherThreadIsTheShellsFatalStop) {
    const ChildOutcome outcome = run_child({{RUN_SHELL_CALLER_PATH, "shell caller"}, no_display});
    const std::string text = normalise(outcome.standard_error).text;
    EXPECT_TRUE(std::regex_match(
        text, std::regex("\nthread 'shell caller' \\(<id>\\) panicked at "
                         "shell/backends/gtk/run_shell\\.cpp:[0-9]+:[0-9]+:\n"
                         "the shell's event loop must be created on the main thread\nhint: .*\n")))
        << text;
    EXPECT_EQ(outcome.standard_output, "the run stopped\n");
    EXPECT_EQ(outcome.ending, exit_status(0));
}

TEST(ShellRoads, RunOnTheMainThreadGoesOnToTheDisplay) {
    // Past the thread check, the missing display is what stops the run, as an error it returns.
    const ChildOutcome outcome = run_child({{RUN_SHELL_CALLER_PATH, "main"}, no_display});
    EXPECT_EQ(outcome.standard_error, "");
    EXPECT_EQ(outcome.standard_output,
              "the run came back with ShellError { kind: NoDisplay, detail: \"no display could "
              "be opened\" }\n");
    EXPECT_EQ(outcome.ending, exit_status(0));
}

}  // namespace
}  // namespace lumi::roads
