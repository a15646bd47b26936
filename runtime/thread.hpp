#pragma once
// Threads of the runtime: start options, the start itself, the hand-over record through which a
// thread gives back its value or its failure, and the join with its checks.

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "runtime/fatal.hpp"
#include "runtime/hold.hpp"
#include "runtime/owned_text.hpp"

namespace lumi::rt {

// The operating system's error code of a refused or failed thread operation.
struct OperatingSystemError {
    std::int32_t code = 0;
    friend bool operator==(const OperatingSystemError&, const OperatingSystemError&) = default;
};

// OperatingSystemError { code: 11, kind: resource_busy, message: "Resource temporarily unavailable"
// }
std::string debug_form(const OperatingSystemError& error);
// Resource temporarily unavailable (os error 11)
std::string display_form(const OperatingSystemError& error);
// The calling thread's last system error.
OperatingSystemError last_os_error() noexcept;

struct ThreadOptions {
    std::optional<OwnedText> name;
    std::optional<std::uint64_t> stack_size;  // a reservation in bytes, used unchanged
    bool skip_start_hooks = false;            // the runtime registers no start hooks
};

// The options holding `name`; the name they held before is released.
ThreadOptions set_thread_name(ThreadOptions options, OwnedText name);

// The stack of a thread started without a size.
inline constexpr std::uint64_t default_stack_size = 0x200000;

// The runtime's record of a started thread, shared by the starter, the start and the running
// thread; reports raised on the thread take its name from here.
struct ThreadHandle {
    HolderCount holders;
    std::uint64_t id = 0;  // from the process-wide counter, not the system's
    std::optional<OwnedText> name;

    static void release_last(ThreadHandle* handle) noexcept;
};
// Frees the name, then the record.
void release_thread_handle(ThreadHandle* handle) noexcept;

// The outcome a thread hands back: nothing (not written yet, or taken), its value, or the payload
// of the fatal stop that ended its routine.
template <class T>
struct ThreadResult {
    static_assert(!std::is_void_v<T>, "a thread routine hands back a value");
    std::variant<std::monostate, T, FatalStop> state;

    bool is_nothing() const noexcept { return state.index() == 0; }
    bool has_value() const noexcept { return state.index() == 1; }
    bool is_failure() const noexcept { return state.index() == 2; }
    T& value() noexcept { return std::get<1>(state); }
    FatalStop& failure() noexcept { return std::get<2>(state); }
};

// The hand-over record: held by the starter and by the thread's routine.
template <class T>
struct JoinPacket {
    HolderCount holders;
    ThreadResult<T> result;

    static void release_last(JoinPacket* packet) noexcept;
};
// Releases a result still held, then frees the packet.
template <class T>
void release_join_packet(JoinPacket<T>* packet) noexcept {
    delete packet;
}
template <class T>
void JoinPacket<T>::release_last(JoinPacket* packet) noexcept {
    release_join_packet(packet);
}

// The operating system's handle of a thread (a pthread_t or a HANDLE).
struct NativeThread {
    std::uintptr_t value = 0;
};

template <class T>
struct StartedThread {
    Hold<ThreadHandle> thread;
    Hold<JoinPacket<T>> packet;
    NativeThread native_handle;
};

// The frame at which a started thread's own code begins: a short backtrace of the thread ends
// at it. Any function whose name ends in `_call_frame` marks such a frame.
template <class F>
[[gnu::noinline]] std::invoke_result_t<F&> thread_call_frame(F& routine) {
    auto value = routine();
    // Keeps the call out of tail position, so that this frame stays on the stack.
    __asm__ volatile("" ::: "memory");
    return value;
}

namespace detail {

// The routine block a new thread runs once.
class ThreadRoutine {
public:
    virtual ~ThreadRoutine() = default;
    virtual void run() noexcept = 0;
};

template <class T, class F>
class ThreadClosure final : public ThreadRoutine {
public:
    ThreadClosure(F routine, Hold<JoinPacket<T>> packet)
        : routine_(std::move(routine)), packet_(std::move(packet)) {}

    void run() noexcept override {
        auto outcome = catch_fatal_stop([this]() -> T { return thread_call_frame(routine_); });
        ThreadResult<T> result;
        if (outcome.has_value()) {
            result.state.template emplace<1>(std::move(*outcome));
        } else {
            result.state.template emplace<2>(std::move(outcome.error()));
        }
        packet_->result = std::move(result);
        packet_.reset();
    }

private:
    F routine_;
    Hold<JoinPacket<T>> packet_;
};

// A new thread handle with a fresh identifier and the name; one holder, the caller.
Hold<ThreadHandle> make_thread_handle(std::optional<OwnedText> name);

// Asks the system for the thread. Refused: the routine and the start's hold on the handle are
// released unrun before this returns.
std::expected<NativeThread, OperatingSystemError> start_native_thread(
    std::uint64_t stack_size, Hold<ThreadHandle> thread, std::unique_ptr<ThreadRoutine> routine);

// The checks after a join; fatal stops at locations in the thread code.
void check_packet_released(std::uint32_t holders);
[[noreturn]] void fail_missing_result();

}  // namespace detail

// Starts a thread running `routine`, which returns T on the new thread; a fatal stop inside it
// becomes the failure state of the result.
template <class T, class F>
std::expected<StartedThread<T>, OperatingSystemError> spawn_thread(ThreadOptions options,
                                                                   F routine) {
    const std::uint64_t stack_size = options.stack_size.value_or(default_stack_size);
    Hold<ThreadHandle> thread = detail::make_thread_handle(std::move(options.name));
    auto packet = Hold<JoinPacket<T>>::adopt(new JoinPacket<T>{HolderCount(2), {}});
    auto routine_hold = Hold<JoinPacket<T>>::adopt(packet.get());
    auto closure =
        std::make_unique<detail::ThreadClosure<T, F>>(std::move(routine), std::move(routine_hold));
    auto native = detail::start_native_thread(stack_size, thread, std::move(closure));
    if (!native.has_value()) return std::unexpected(native.error());
    return StartedThread<T>{std::move(thread), std::move(packet), *native};
}

// Waits without a time limit until the thread has ended, then closes its handle. A failed wait is
// the fatal stop "failed to join on thread: " with the system error's display form.
void join_thread(NativeThread native_handle);

// Reads the packet's result and leaves nothing in its place. The routine must have let go of the
// packet, and the result must hold something; either fault is a fatal stop.
template <class T>
ThreadResult<T> take_thread_result(JoinPacket<T>& packet) {
    detail::check_packet_released(packet.holders.load());
    ThreadResult<T> result = std::exchange(packet.result, ThreadResult<T>{});
    if (result.is_nothing()) detail::fail_missing_result();
    return result;
}

// The whole join: wait, check, take, then let go of the thread handle and of the packet.
template <class T>
ThreadResult<T> join_started_thread(StartedThread<T> started) {
    join_thread(started.native_handle);
    ThreadResult<T> result = take_thread_result(*started.packet);
    started.thread.reset();
    started.packet.reset();
    return result;
}

}  // namespace lumi::rt
