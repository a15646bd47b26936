#pragma once
// Starts an executable as a child process with pipes on its standard streams, lets the caller talk
// to it while it runs, and collects what it wrote and how it ended. One interface for both
// systems; each has its own implementation file.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumi::roads {

enum class ErrorStream {
    captured,     // a pipe the caller reads
    file,         // a file of its own, read once the child has ended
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

    // The first is the program's path, as native_build_path() takes it.
    std::vector<std::string> arguments;
    EnvironmentChanges environment;
    ErrorStream error_stream = ErrorStream::captured;
    // POSIX only: runs in the child between fork and exec; async-signal-safe calls only.
    std::function<void()> before_exec;
};

struct ChildOutcome {
    // Line breaks as "\n": a Windows child's C runtime writes its standard output in text mode.
    std::string standard_output;
    // Byte for byte as the child wrote it.
    std::string standard_error;
    Ending ending;
};

namespace detail {
// The system's side of a running child: its process and the parent's ends of its streams.
struct ChildHandles;
struct ChildHandlesDeleter {
    void operator()(ChildHandles* handles) const noexcept;
};
using ChildHandlesPointer = std::unique_ptr<ChildHandles, ChildHandlesDeleter>;
}  // namespace detail

class RunningChild {
public:
    explicit RunningChild(const ChildRequest& request);
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;
    // A child not finished yet is killed, so that a failed test leaves nothing running.
    ~RunningChild();

    int pid() const;
    // The next line of standard output without its line break; nothing at its end.
    std::optional<std::string> read_output_line();
    // Standard input stays open for this until finish().
    void write_input(std::string_view text);
    // Closes standard input, reads both outputs to their end and waits for the child.
    ChildOutcome finish();

private:
    detail::ChildHandlesPointer handles_;
    std::string output_buffer_;
    bool finished_ = false;
};

inline ChildOutcome run_child(const ChildRequest& request) {
    return RunningChild(request).finish();
}

// A path of the build tree (as the build gives it, a Linux path) as the child's system shows it:
// on Windows through Wine's drive Z:, which is the Linux root.
std::string native_build_path(const std::string& path);

// Wine ends a thread that overflows its stack without ending the process.
bool running_under_wine();

}  // namespace lumi::roads
