// Which thread a report names: the runtime's thread handle registered by the thread's start, or
// the main thread recorded by runtime_start.

#include <atomic>

#include "runtime/report.hpp"
#include "runtime/thread.hpp"

namespace lumi::rt::detail {
namespace {

// Plain pointers and integers only: the overflow handler reads them from a signal handler.
thread_local ThreadHandle* current_handle = nullptr;
thread_local std::uint64_t own_id = 0;
std::atomic<std::uint64_t> id_counter{0};
std::atomic<std::uint64_t> main_id{0};

}  // namespace

void register_current_thread(ThreadHandle* handle) noexcept {
    current_handle = handle;
    own_id = handle != nullptr ? handle->id : 0;
}

ThreadHandle* current_thread() noexcept { return current_handle; }

std::uint64_t next_thread_id() noexcept {
    return id_counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

void mark_main_thread() noexcept {
    if (own_id == 0) own_id = next_thread_id();
    main_id.store(own_id, std::memory_order_release);
}

std::string_view current_thread_name(std::string_view unnamed) noexcept {
    if (current_handle != nullptr && current_handle->name.has_value()) {
        return current_handle->name->view();
    }
    if (own_id != 0 && own_id == main_id.load(std::memory_order_acquire)) return "main";
    return unnamed;
}

}  // namespace lumi::rt::detail
