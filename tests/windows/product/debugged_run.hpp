#pragma once
// Runs a build of the Windows executable as a debugged child process (the test itself runs under
// Wine) and records its whole 32-bit exit status and what the system knows of each of its threads.

#include <cstdint>
#include <map>
#include <string>

namespace lumi::windows_tests {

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

// `program` is a path of the build tree as the build gives it.
DebuggedOutcome run_debugged(const std::string& program);

}  // namespace lumi::windows_tests
