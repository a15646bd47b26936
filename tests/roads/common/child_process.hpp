#pragma once
// Starts an executable as a child process with pipes on its standard streams, lets the caller talk
// to it while it runs, and collects what it wrote and how it ended.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace lumi::roads {

enum class ErrorStream {
    captured,     // a pipe the caller reads
    closed,       // the child starts without a standard error
    reader_gone,  // a pipe whose reading end is closed before the child starts
};

struct Ending {
    bool signalled = false;   // ended by a signal; `value` is then the signal number
    std::uint32_t value = 0;  // the exit status
    friend bool operator==(const Ending&, const Ending&) = default;
    friend void PrintTo(const Ending& ending, std::ostream* out) {
        *out << (ending.signalled ? "signal " : "status ") << ending.value;
    }
};
constexpr Ending exit_status(std::uint32_t value) { return {false, value}; }

// The status of a child whose exec failed.
inline constexpr int exec_failed_status = 127;

// Environment changes for the child: a value, or std::nullopt to remove the variable.
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct ChildRequest {
    ChildRequest(std::vector<std::string> arguments_, EnvironmentChanges environment_ = {},
                 ErrorStream error_stream_ = ErrorStream::captured)
        : arguments(std::move(arguments_)),
          environment(std::move(environment_)),
          error_stream(error_stream_) {}

    std::vector<std::string> arguments;  // the first is the program's path
    EnvironmentChanges environment;
    ErrorStream error_stream = ErrorStream::captured;
    // Runs in the child between fork and exec; async-signal-safe calls only.
    std::function<void()> before_exec;
};

struct ChildOutcome {
    std::string standard_output;
    std::string standard_error;
    Ending ending;
};

class RunningChild {
public:
    explicit RunningChild(const ChildRequest& request);
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;
    // A child not finished yet is killed, so that a failed test leaves nothing running.
    ~RunningChild();

    pid_t pid() const { return pid_; }
    // The next line of standard output without its line break; nothing at its end.
    std::optional<std::string> read_output_line();
    void write_input(std::string_view text);
    // Closes standard input, reads both outputs to their end and waits for the child.
    ChildOutcome finish();

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    int error_ = -1;
    std::string output_buffer_;
    std::string error_text_;
    std::thread error_reader_;
    bool finished_ = false;
};

inline ChildOutcome run_child(const ChildRequest& request) {
    return RunningChild(request).finish();
}

}  // namespace lumi::roads
