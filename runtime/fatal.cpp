// Raising a fatal stop: the report on the failing thread, then the stop object.

#include "runtime/fatal.hpp"

#include <array>
#include <atomic>
#include <exception>
#include <mutex>

#include "runtime/backtrace.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/os.hpp"
#include "runtime/report.hpp"
#include "runtime/thread.hpp"

namespace lumi::rt {
namespace detail {
namespace {

// Set while a report of this thread is being composed or written.
thread_local bool writing_report = false;
std::atomic<bool> hint_written{false};

constexpr std::size_t head_buffer_size = 512;

struct Decimal {
    FixedText<20> text;
    explicit Decimal(std::uint64_t value) noexcept { text.append_decimal(value); }
};

// The head goes out in one write when it fits the buffer, so that heads of different threads
// never interleave; a longer one goes out piece by piece with the same bytes.
void write_head(std::string_view message, const std::source_location& where) {
    const Decimal id(os::current_thread_system_id());
    const Decimal line(where.line());
    const Decimal column(where.column());
    const std::array<std::string_view, 13> pieces = {"\nthread '",
                                                     current_thread_name("<unnamed>"),
                                                     "' (",
                                                     id.text.view(),
                                                     ") panicked at ",
                                                     where.file_name(),
                                                     ":",
                                                     line.text.view(),
                                                     ":",
                                                     column.text.view(),
                                                     ":\n",
                                                     message,
                                                     "\n"};
    FixedText<head_buffer_size> head;
    for (std::string_view piece : pieces) head.append(piece);
    if (!head.overflowed()) {
        write_raw(head.view());
        return;
    }
    for (std::string_view piece : pieces) write_raw(piece);
}

void write_report(std::string_view message, const std::source_location& where, BacktraceMode mode) {
    std::lock_guard lock(report_lock());
    write_head(message, where);
    switch (mode) {
        case BacktraceMode::short_form:
        case BacktraceMode::full:
            write_backtrace(mode == BacktraceMode::full);
            break;
        case BacktraceMode::off:
            if (!hint_written.exchange(true, std::memory_order_acq_rel)) {
                write_raw(messages::hint_line);
            }
            break;
        case BacktraceMode::none:
            break;
    }
}

// A failure raised inside a report of the same thread: a few lines straight out, then the end.
[[noreturn]] void fail_nested(std::string_view fixed_text, const std::source_location& where) {
    const Decimal line(where.line());
    const Decimal column(where.column());
    for (std::string_view piece :
         {std::string_view("panicked at "), std::string_view(where.file_name()),
          std::string_view(":"), line.text.view(), std::string_view(":"), column.text.view(),
          std::string_view(":\n"), fixed_text, std::string_view("\n"),
          messages::nested_failure_line}) {
        write_raw(piece);
    }
    fail_fast();
}

enum class Unwinding : bool { may_not, may };

[[noreturn]] void raise(std::string_view text, ComposeDebugForm compose, const void* error,
                        const std::source_location& where, Unwinding unwinding) {
    if (writing_report) fail_nested(compose == nullptr ? text : std::string_view(), where);
    // An exception in flight on this thread means this failure arose in its clean-up.
    const bool raised_while_unwinding = std::uncaught_exceptions() > 0;
    writing_report = true;
    std::string message(text);
    if (compose != nullptr) {
        message += ": ";
        try {
            compose(error, message);
        } catch (...) {
            writing_report = false;
            throw;
        }
    }
    write_report(message, where,
                 raised_while_unwinding ? BacktraceMode::full : backtrace_setting());
    writing_report = false;
    if (unwinding == Unwinding::may_not) {
        write_raw(messages::non_unwinding_line);
        fail_fast();
    }
    if (raised_while_unwinding) {
        // Throwing now would end in the clean-up that raised this; nothing may return anyway.
        write_raw(messages::failure_during_unwinding_line);
        fail_fast();
    }
    throw FatalStop(std::move(message));
}

std::recursive_mutex& stderr_lock() noexcept {
    static std::recursive_mutex lock;
    return lock;
}

}  // namespace

std::recursive_mutex& report_lock() noexcept {
    static std::recursive_mutex lock;
    return lock;
}

void fail_composed(std::string_view text, ComposeDebugForm compose, const void* error,
                   std::source_location where) {
    raise(text, compose, error, where, Unwinding::may);
}

void foreign_exception_reached_catcher() noexcept {
    write_raw(messages::foreign_exception_line);
    fail_fast();
}

}  // namespace detail

void fail_with_message(std::string_view message, std::source_location where) {
    detail::raise(message, nullptr, nullptr, where, detail::Unwinding::may);
}

void fail_on_missing_value(std::source_location where) {
    fail_with_message(messages::missing_value, where);
}

void capacity_overflow_failure() { fail_with_message(messages::capacity_overflow); }

void buffer_allocation_failure(std::size_t align, std::size_t size) {
    if (align == 0) capacity_overflow_failure();
    allocation_failure(align, size);
}

void abort_on_escaping_failure() noexcept {
    try {
        detail::raise(messages::cannot_unwind, nullptr, nullptr, std::source_location::current(),
                      detail::Unwinding::may_not);
    } catch (...) {  // NOLINT(bugprone-empty-catch): the report is out; the process ends next
    }
    fail_fast();
}

void fail_fast() noexcept { os::fail_fast(); }

void print_to_standard_error(std::string_view text) {
    std::lock_guard lock(detail::stderr_lock());
    const std::int32_t code = os::write_standard_error(text);
    if (code == 0 || os::is_missing_stream_error(code)) return;
    std::string message(messages::failed_printing);
    message += ": ";
    message += display_form(OperatingSystemError{code});
    fail_with_message(message);
}

}  // namespace lumi::rt
