#include "shell/backends/win32/main_thread.hpp"

#include <windows.h>

namespace vitrail::win32 {
namespace {

// Recorded by the C runtime's initialisers, which run on the main thread before any other
// thread of the program exists.
const DWORD main_thread_id = GetCurrentThreadId();

}  // namespace

bool on_main_thread() noexcept { return GetCurrentThreadId() == main_thread_id; }

}  // namespace vitrail::win32
