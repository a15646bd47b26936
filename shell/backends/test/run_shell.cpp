// A stand-in backend for the start-up's road tests. LUMIDRAFT_TEST_SHELL tells it what to do:
//   "nothing" (or unset): come back without an error
//   "error":              come back with a ShellError
//   "stop":               raise a fatal stop inside the run
//   "hold":               print "shell entered" and the process id, then wait for a line on
//                         standard input before coming back (so that a test can inspect the
//                         process)
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "runtime/fatal.hpp"
#include "shell/shell.hpp"

namespace vitrail {

std::optional<ShellError> run_shell(ShellBuilder, lumi::context::ApplicationContext) {
    const char* mode_text = std::getenv("LUMIDRAFT_TEST_SHELL");
    const std::string_view mode = mode_text == nullptr ? "nothing" : mode_text;
    if (mode == "error")
        return ShellError{ShellErrorKind::test_error, "the test shell was told to fail"};
    if (mode == "stop") lumi::rt::fail_with_message("the test shell was told to stop");
    if (mode == "hold") {
        std::printf("shell entered %ld\n", static_cast<long>(getpid()));
        std::fflush(stdout);
        char line[8];
        if (std::fgets(line, sizeof line, stdin) == nullptr) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace vitrail
