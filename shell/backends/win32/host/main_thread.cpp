// The main thread on Windows (shell/main_thread.hpp).
#include "shell/main_thread.hpp"

#include <windows.h>

#include "runtime/fatal.hpp"

namespace vitrail {
namespace {

// Recorded by the C runtime's initialisers, which run on the main thread before any other
// thread of the program exists.
const DWORD main_thread_id = GetCurrentThreadId();

}  // namespace

bool on_main_thread() noexcept { return GetCurrentThreadId() == main_thread_id; }

void stop_off_main_thread(std::source_location where) {
    lumi::rt::fail_with_message("a facet of the Win32 host was called off the main thread", where);
}

}  // namespace vitrail
