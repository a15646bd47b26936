// Threads on POSIX systems.

#include <pthread.h>

#include <cerrno>
#include <climits>

#include "runtime/os.hpp"
#include "runtime/report.hpp"

namespace lumi::rt::os {
namespace {

// The system keeps 15 bytes of a thread's name.
constexpr std::size_t system_name_limit = 15;

// Adapts native_thread_start to the signature pthread_create needs; wait_for_thread discards the
// null result.
void* posix_thread_entry(void* argument) {
    detail::native_thread_start(argument);
    return nullptr;
}

}  // namespace

std::expected<CreatedThread, std::int32_t> create_thread(std::uint64_t stack_size,
                                                         void* argument) noexcept {
    pthread_attr_t attributes;
    if (const int code = pthread_attr_init(&attributes); code != 0) return std::unexpected(code);
    // The size is the reservation, used unchanged; below the system's least it is raised to it.
    std::size_t size = static_cast<std::size_t>(stack_size);
    // Sizes below PTHREAD_STACK_MIN would make pthread_attr_setstacksize fail, so they are raised
    // instead.
    if (size < static_cast<std::size_t>(PTHREAD_STACK_MIN)) size = PTHREAD_STACK_MIN;
    int code = pthread_attr_setstacksize(&attributes, size);
    pthread_t thread{};
    // The thread is created only if the size was accepted; the attributes are destroyed on both
    // paths and the first nonzero code is returned.
    if (code == 0) code = pthread_create(&thread, &attributes, posix_thread_entry, argument);
    pthread_attr_destroy(&attributes);
    if (code != 0) return std::unexpected(code);
    return CreatedThread{static_cast<std::uintptr_t>(thread)};
}

std::int32_t wait_for_thread(std::uintptr_t handle) noexcept {
    // Blocks until the thread ends; the result is 0 or pthread_join's error number.
    return pthread_join(static_cast<pthread_t>(handle), nullptr);
}

void set_current_thread_name(std::string_view name) noexcept {
    // Zero-filled with one byte beyond the limit, so the copy stays terminated:
    // "background-loader" becomes "background-load".
    char shortened[system_name_limit + 1] = {};
    name.copy(shortened, system_name_limit);
    (void)pthread_setname_np(pthread_self(), shortened);
}

std::string current_thread_system_name() {
    char name[64] = {};
    // A failed lookup gives the empty name.
    if (pthread_getname_np(pthread_self(), name, sizeof name) != 0) return {};
    return name;
}

std::uint64_t current_thread_stack_size() noexcept {
    pthread_attr_t attributes;
    // Gives 0 when the attributes cannot be read.
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
    std::size_t size = 0;
    pthread_attr_getstacksize(&attributes, &size);
    pthread_attr_destroy(&attributes);
    return size;
}

}  // namespace lumi::rt::os
