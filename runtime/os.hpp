#pragma once
// The one small interface between the shared runtime code and the operating system. Its two
// implementations live in posix/ and win32/; nothing else in the runtime includes a system header.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace lumi::rt::os {

// Standard error, fetched anew for every write. Gives 0, or the system's error code; interrupted
// writes are repeated and partial ones go on with the rest.
std::int32_t write_standard_error(std::string_view bytes) noexcept;
// True for the error of a missing standard error (an invalid or closed handle).
bool is_missing_stream_error(std::int32_t code) noexcept;

// Writes buffered standard output out, unless another thread holds it at this moment.
void flush_standard_output() noexcept;

std::uint64_t current_thread_system_id() noexcept;
std::int32_t last_error() noexcept;
// The system's message text for `code`, and a fixed kind word derived from it.
std::string system_message(std::int32_t code);
std::string_view error_kind(std::int32_t code) noexcept;

[[noreturn]] void fail_fast() noexcept;
[[noreturn]] void exit_now(std::int32_t status) noexcept;

// Backtraces: the return addresses of the calling thread, innermost first, and what the symbols
// say about one of them (an empty name when nothing is known).
std::size_t capture_frames(void** out, std::size_t capacity) noexcept;
struct FrameSymbol {
    std::string name;
    std::string file;
    std::uint32_t line = 0;
};
// `is_return_address` asks for the call instruction before the address.
FrameSymbol describe_frame(void* address, bool is_return_address);

// Threads. The new thread runs detail::native_thread_start(argument).
struct CreatedThread {
    std::uintptr_t handle = 0;
};
std::expected<CreatedThread, std::int32_t> create_thread(std::uint64_t stack_size,
                                                         void* argument) noexcept;
// Waits without a time limit, then closes the handle. Gives 0 or the system's error code.
std::int32_t wait_for_thread(std::uintptr_t handle) noexcept;
// The name as the system shows it for the calling thread (cut to what the system keeps).
void set_current_thread_name(std::string_view name) noexcept;
std::string current_thread_system_name();
// The reservation of the calling thread's stack, in bytes (0 when unknown).
std::uint64_t current_thread_stack_size() noexcept;

// Stack overflows: the process-wide handler, the calling thread's reserve for it (an alternate
// signal stack, or the system's stack guarantee) and the reserve's release at the thread's end.
void install_stack_overflow_handler() noexcept;
void reserve_overflow_stack() noexcept;
void release_overflow_stack() noexcept;

// Start-up of the main thread: the signal mode byte, and the system's description "main".
void apply_signal_mode(std::uint8_t mode) noexcept;
void name_main_thread() noexcept;

}  // namespace lumi::rt::os
