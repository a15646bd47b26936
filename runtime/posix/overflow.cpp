// Stack overflows on POSIX systems: a SIGSEGV handler on an alternate signal stack tells an
// overflow (a fault next to the bottom of the thread's stack) from other faults, writes the
// overflow line for it, and lets the fault end the process by its default action.

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "runtime/os.hpp"
#include "runtime/report.hpp"

namespace lumi::rt::os {
namespace {

// Room for the handler, as on systems with a stack guarantee.
constexpr std::size_t least_reserve = 20480;
// How far below the stack's lowest address a fault still counts as an overflow (guard pages,
// and the gap the kernel keeps below a growing main stack).
constexpr std::uintptr_t guard_reach = 2u << 20;

// Taken when the handler is installed: the handler may call only async-signal-safe functions,
// and sysconf is none.
std::uintptr_t page_size = 0;

thread_local std::uintptr_t stack_low = 0;
thread_local void* reserve = nullptr;
thread_local std::size_t reserve_size = 0;

void record_stack_bounds() noexcept {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return;
    void* address = nullptr;
    std::size_t size = 0;
    if (pthread_attr_getstack(&attributes, &address, &size) == 0) {
        stack_low = reinterpret_cast<std::uintptr_t>(address);
    }
    pthread_attr_destroy(&attributes);
}

bool is_overflow(std::uintptr_t fault) noexcept {
    return stack_low != 0 && fault < stack_low + page_size && fault + guard_reach >= stack_low;
}

void on_segmentation_fault(int, siginfo_t* info, void*) {
    if (is_overflow(reinterpret_cast<std::uintptr_t>(info->si_addr))) {
        detail::write_stack_overflow_line();
    }
    // Back to the default action: the faulting instruction runs again and ends the process.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, nullptr);
    sigaction(SIGBUS, &action, nullptr);
}

}  // namespace

void install_stack_overflow_handler() noexcept {
    page_size = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    struct sigaction action = {};
    action.sa_sigaction = on_segmentation_fault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, nullptr);
    sigaction(SIGBUS, &action, nullptr);
}

void reserve_overflow_stack() noexcept {
    record_stack_bounds();
    if (reserve != nullptr) return;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t size =
        std::max({least_reserve, static_cast<std::size_t>(sysconf(_SC_SIGSTKSZ)),
                  static_cast<std::size_t>(SIGSTKSZ)}) +
        page;
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return;
    stack_t alternate = {};
    alternate.ss_sp = block;
    alternate.ss_size = size;
    if (sigaltstack(&alternate, nullptr) != 0) {
        munmap(block, size);
        return;
    }
    reserve = block;
    reserve_size = size;
}

void release_overflow_stack() noexcept {
    if (reserve == nullptr) return;
    stack_t disabled = {};
    disabled.ss_flags = SS_DISABLE;
    sigaltstack(&disabled, nullptr);
    munmap(reserve, reserve_size);
    reserve = nullptr;
    reserve_size = 0;
}

}  // namespace lumi::rt::os
