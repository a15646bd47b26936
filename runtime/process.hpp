#pragma once
// Process start and end: the runtime's start routine that prepares the main thread and turns the
// application main's outcome into the exit status, and the end of the process from any thread.

#include <cstdint>

namespace lumi::rt {

// The application main as the start routine receives it: a record lent for the call.
struct MainEntryClosure {
    void (*application_main)() = nullptr;
};

// Calls `function`. A frame of its own: a short backtrace of the main thread ends here.
[[gnu::noinline]] void main_call_frame(void (*function)());

// The closure's call operation: the application main through main_call_frame, then status 0.
std::int32_t run_main_entry(const MainEntryClosure& closure);

// Signal-handling mode byte of runtime_start: the default ignores SIGPIPE where it exists, so
// that a write to a closed pipe is an error value instead of the end of the process.
inline constexpr std::uint8_t default_signal_mode = 0;

// The exit status of a process that a fatal stop ended.
inline constexpr std::int32_t failure_exit_status = 101;

// Names the main thread "main" (for reports and for the system), installs the stack-overflow
// handler and its reserve, runs the closure inside the main thread's catcher and gives 0 when it
// returns, failure_exit_status when a fatal stop leaves it. runtime_cleanup runs once before it
// returns.
std::int64_t runtime_start(const MainEntryClosure& closure, std::int64_t argc, char** argv,
                           std::uint8_t mode);

// Writes out buffered standard output, once per process, whoever comes first.
void runtime_cleanup();

// runtime_cleanup, then the end of the process with `status`; nothing unwinds.
[[noreturn]] void exit_process(std::int32_t status);

}  // namespace lumi::rt
