#pragma once
// Work for the UI thread, run from its message loop: the runtime's rule that every call into it
// and every handler runs on the UI thread, as an interface. Tasks go through a message-only
// window of the loop, so that modal loops (a window being moved, a message box) run them too.

#include <chrono>
#include <functional>

namespace vitrail::win32 {

// Makes the loop's window; on the UI thread, before anything is posted. False when the system
// refuses it.
bool start_loop_tasks() noexcept;

// Runs `run(data)` on the UI thread, from the loop, after the caller has returned; from any
// thread. False when it cannot be posted (no loop, or a full queue): `data` stays the caller's.
bool post_to_loop(void (*run)(void*), void* data) noexcept;

// The same for a function; one that cannot be posted is dropped where the caller stands.
bool post_to_loop(std::function<void()> task);

// Runs `run(data)` on the UI thread every `interval`, from the loop, for as long as the process
// runs; on the UI thread, after start_loop_tasks. False when the system refuses the timer.
bool repeat_on_loop(std::chrono::milliseconds interval, void (*run)(void*), void* data) noexcept;

}  // namespace vitrail::win32
