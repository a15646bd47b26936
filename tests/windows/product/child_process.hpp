#pragma once
// Runs a build of the Windows executable as a child process (the test itself runs under Wine, so
// the child's whole 32-bit exit status is seen, not Wine's low byte) and collects what it wrote
// to standard error. A debugged run also records what the system knows of each of its threads.

#include <cstdint>
#include <map>
#include <string>

namespace lumi::windows_tests {

enum class ErrorStream { pipe, file };

struct Outcome {
    std::string standard_error;
    std::uint32_t status = 0;
};

// `arguments` follows the program's name on the command line as it stands.
Outcome run_child(const std::wstring& program, const std::wstring& arguments = L"",
                  ErrorStream stream = ErrorStream::pipe);

// What a debugged run saw of a thread that the process started, read when the thread first
// raised an exception, or else as it ended.
struct ThreadFacts {
    std::wstring description;
    std::uint64_t stack_reservation = 0;
};

struct DebuggedOutcome {
    std::uint32_t status = 0;
    // The main thread's description, read at the same moment.
    std::wstring main_description;
    // Every thread that the process started, by its system identifier.
    std::map<std::uint32_t, ThreadFacts> started_threads;
};

DebuggedOutcome run_debugged(const std::wstring& program);

// A path of the build tree (a Linux path) as Wine's drive Z: shows it.
std::wstring build_path(const std::string& unix_path);

}  // namespace lumi::windows_tests
