// The shared part of the thread machinery: the thread handle, the start block and what runs
// first on a new thread, the join and its checks.

#include "runtime/thread.hpp"

#include "runtime/os.hpp"
#include "runtime/report.hpp"

namespace lumi::rt {
namespace detail {
namespace {

// Handed to the system with the new thread; freed by the thread before its routine runs.
struct ThreadStartBlock {
    Hold<ThreadHandle> thread;
    std::unique_ptr<ThreadRoutine> routine;
};

}  // namespace

Hold<ThreadHandle> make_thread_handle(std::optional<OwnedText> name) {
    return Hold<ThreadHandle>::adopt(
        new ThreadHandle{HolderCount(1), next_thread_id(), std::move(name)});
}

std::expected<NativeThread, OperatingSystemError> start_native_thread(
    std::uint64_t stack_size, Hold<ThreadHandle> thread, std::unique_ptr<ThreadRoutine> routine) {
    auto* block = new ThreadStartBlock{std::move(thread), std::move(routine)};
    const auto created = os::create_thread(stack_size, block);
    if (!created.has_value()) {
        delete block;  // the routine unrun, with its hold on the packet, and the start's hold
        return std::unexpected(OperatingSystemError{created.error()});
    }
    return NativeThread{created->handle};
}

void native_thread_start(void* start_block) noexcept {
    std::unique_ptr<ThreadStartBlock> start(static_cast<ThreadStartBlock*>(start_block));
    // The thread's own hold, for as long as it runs: reports raised here take its name.
    Hold<ThreadHandle> current = start->thread;
    register_current_thread(current.get());
    if (current->name.has_value()) os::set_current_thread_name(current->name->view());
    std::unique_ptr<ThreadRoutine> routine = std::move(start->routine);
    start.reset();
    os::reserve_overflow_stack();
    routine->run();
    routine.reset();
    os::release_overflow_stack();
    register_current_thread(nullptr);
}

void check_packet_released(std::uint32_t holders) {
    if (holders != 1) fail_with_message(messages::unexpected_termination);
}

void fail_missing_result() { fail_on_missing_value(); }

}  // namespace detail

void ThreadHandle::release_last(ThreadHandle* handle) noexcept { release_thread_handle(handle); }

void release_thread_handle(ThreadHandle* handle) noexcept {
    handle->name.reset();
    delete handle;
}

ThreadOptions set_thread_name(ThreadOptions options, OwnedText name) {
    options.name = std::move(name);
    return options;
}

void join_thread(NativeThread native_handle) {
    const std::int32_t code = os::wait_for_thread(native_handle.value);
    if (code == 0) return;
    std::string message(messages::failed_join);
    message += ": ";
    message += display_form(OperatingSystemError{code});
    fail_with_message(message);
}

}  // namespace lumi::rt
