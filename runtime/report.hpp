#pragma once
// Internal to the runtime: the state of the failure machinery that the thread and process code
// and the overflow handler share.

#include <cstdint>
#include <mutex>
#include <string_view>

namespace lumi::rt {
struct ThreadHandle;
}

namespace lumi::rt::detail {

// Serialises the bodies of reports of different threads; re-entrant so that an allocation
// failure inside a report's backtrace can still take it.
std::recursive_mutex& report_lock() noexcept;
// Whether an allocation failure has been reported in this process.
bool allocation_failure_reported() noexcept;

// The thread's identity as reports name it.
void register_current_thread(ThreadHandle* handle) noexcept;
ThreadHandle* current_thread() noexcept;
std::uint64_t next_thread_id() noexcept;
// Gives the calling thread a runtime identifier (unless it has one) and records it as the main.
void mark_main_thread() noexcept;
// The thread's own name, else "main" for the main thread, else `unnamed`.
std::string_view current_thread_name(std::string_view unnamed) noexcept;

// The overflow line, composed without allocating: usable from a signal handler.
void write_stack_overflow_line() noexcept;

// The entry of every thread the runtime starts (the argument is its start block).
void native_thread_start(void* start_block) noexcept;

}  // namespace lumi::rt::detail
