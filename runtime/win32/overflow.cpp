// Stack overflows on Windows: a vectored handler at the end of the chain writes the overflow line
// and lets the search go on, so the system ends the process with its overflow status. Each thread
// keeps a stack guarantee so that the handler has room to run.

#include <windows.h>

#include "runtime/os.hpp"
#include "runtime/report.hpp"

namespace lumi::rt::os {
namespace {

constexpr ULONG stack_guarantee = 0x5000;

LONG WINAPI on_exception(EXCEPTION_POINTERS* exception) {
    if (exception->ExceptionRecord->ExceptionCode == EXCEPTION_STACK_OVERFLOW) {
        detail::write_stack_overflow_line();
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void install_stack_overflow_handler() noexcept {
    (void)AddVectoredExceptionHandler(0, on_exception);
}

void reserve_overflow_stack() noexcept {
    ULONG guarantee = stack_guarantee;
    (void)SetThreadStackGuarantee(&guarantee);
    // Reports read the thread's identity from per-thread storage; touching it now means the
    // handler finds it ready instead of setting it up on an exhausted stack.
    (void)detail::current_thread_name("");
}

void release_overflow_stack() noexcept {}

}  // namespace lumi::rt::os
