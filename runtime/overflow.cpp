// The stack-overflow line, composed without allocating: it is written from a signal handler or
// an exception handler running on what is left of the thread's stack.

#include "runtime/fixed_text.hpp"
#include "runtime/os.hpp"
#include "runtime/report.hpp"

namespace lumi::rt::detail {

void write_stack_overflow_line() noexcept {
    FixedText<512> line;
    line.append("\nthread '")
        .append(current_thread_name("<unknown>"))
        .append("' (")
        .append_decimal(os::current_thread_system_id())
        .append(") has overflowed its stack\n");
    (void)os::write_standard_error(line.view());
}

}  // namespace lumi::rt::detail
