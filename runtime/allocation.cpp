// The allocation-failure stop: its first line goes out before any lock and without allocating,
// and nothing unwinds.

#include <atomic>
#include <mutex>

#include "runtime/backtrace.hpp"
#include "runtime/fatal.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/report.hpp"

namespace lumi::rt {
namespace {

std::atomic<bool> reported{false};

}  // namespace

bool detail::allocation_failure_reported() noexcept {
    return reported.load(std::memory_order_acquire);
}

void allocation_failure(std::size_t /*align*/, std::size_t size) noexcept {
    FixedText<64> line;
    line.append("memory allocation of ").append_decimal(size).append(" bytes failed\n");
    if (reported.exchange(true, std::memory_order_acq_rel)) {
        // A second one, most likely from the first one's backtrace: no further attempt.
        detail::write_raw(line.view());
        detail::write_raw(messages::skipping_backtrace_line);
        fail_fast();
    }
    detail::write_raw(line.view());
    try {
        std::lock_guard lock(detail::report_lock());
        const detail::BacktraceMode mode = detail::backtrace_setting();
        if (mode == detail::BacktraceMode::off) {
            detail::write_raw(messages::hint_line);
        } else {
            detail::write_backtrace(mode == detail::BacktraceMode::full);
        }
    } catch (...) {  // NOLINT(bugprone-empty-catch): a failing report still ends the process
    }
    fail_fast();
}

}  // namespace lumi::rt
