#pragma once
// Runs the road executable as a child process and collects what it wrote and how it ended.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace lumi::roads {

enum class ErrorStream {
    captured,     // a pipe the driver reads
    closed,       // the child starts without a standard error
    reader_gone,  // a pipe whose reading end is closed before the child starts
};

struct Ending {
    bool signalled = false;   // ended by a signal (POSIX); `value` is then the signal number
    std::uint32_t value = 0;  // the exit status, all 32 bits of it
    friend bool operator==(const Ending&, const Ending&) = default;
    friend void PrintTo(const Ending& ending, std::ostream* out) {
        *out << (ending.signalled ? "signal " : "status ") << ending.value;
    }
};

struct ChildOutcome {
    std::string standard_output;
    std::string standard_error;
    Ending ending;
};

// Environment changes for the child: a value, or std::nullopt to remove the variable.
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

ChildOutcome run_road(const std::string& mode, const EnvironmentChanges& environment,
                      ErrorStream error_stream);

// Wine ends a thread that overflows its stack without ending the process.
bool running_under_wine();

}  // namespace lumi::roads
