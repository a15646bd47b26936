#pragma once
// The runtime's side of the UI thread: the thread that made the first environment. Every call of
// the shell must come from it; completions and events reach the shell through a message-only
// window of its loop, never inside the call that asked for them; and no message loop may run
// inside a handler of the shell.

#include <windows.h>

#include <functional>
#include <string>

#include "tests/windows/test_runtime/runtime_object.hpp"
#include "tests/windows/test_runtime/transcript.hpp"

namespace test_runtime {

// Takes the calling thread as the UI thread, once.
void adopt_ui_thread();

// A violation when the shell calls `method` from another thread.
void check_thread(const char* method);

// Runs `task` from the UI thread's loop, later.
void post(std::function<void()> task);
// The same after `ms` milliseconds.
void after(UINT ms, std::function<void()> task);

namespace detail {
void enter_handler(const char* name);
void leave_handler();
}  // namespace detail

// Calls Invoke (slot 3) of the shell's handler `name` with the arguments.
template <class... Arguments>
HRESULT invoke(const ShellRef& handler, const char* name, Arguments... arguments) {
    detail::enter_handler(name);
    const HRESULT result = call_slot<HRESULT>(handler.get(), 3, arguments...);
    detail::leave_handler();
    return result;
}

}  // namespace test_runtime
