// The runtime's start routine and the end of the process.

#include "runtime/process.hpp"

#include "runtime/fatal.hpp"
#include "runtime/once_flag.hpp"
#include "runtime/os.hpp"
#include "runtime/report.hpp"

namespace lumi::rt {
namespace {

// Shared by runtime_start and exit_process: whichever comes first writes standard output out.
OnceFlag cleanup_once;

}  // namespace

void main_call_frame(void (*function)()) {
    function();
    // Keeps the call out of tail position, so that this frame stays on the stack.
    __asm__ volatile("" ::: "memory");
}

std::int32_t run_main_entry(const MainEntryClosure& closure) {
    main_call_frame(closure.application_main);
    return 0;
}

std::int64_t runtime_start(const MainEntryClosure& closure, std::int64_t /*argc*/, char** /*argv*/,
                           std::uint8_t mode) {
    os::apply_signal_mode(mode);
    detail::mark_main_thread();
    os::install_stack_overflow_handler();
    os::reserve_overflow_stack();
    os::name_main_thread();
    std::int64_t status = 0;
    {
        // The caught payload is released at the end of this block.
        auto outcome = detail::catch_fatal_stop([&] { return run_main_entry(closure); });
        status = outcome.has_value() ? *outcome : failure_exit_status;
    }
    runtime_cleanup();
    return status;
}

void runtime_cleanup() {
    cleanup_once.call_once([] { os::flush_standard_output(); });
}

void exit_process(std::int32_t status) {
    runtime_cleanup();
    os::exit_now(status);
}

}  // namespace lumi::rt
