#pragma once
// The fatal stop: every failure the program detects ends here. The report is written first, on
// the failing thread, and only then does the stop object unwind to the thread's catcher (a thread's
// start routine, or runtime_start on the main thread), so nothing is released before the text is
// out.

#include <cstddef>
#include <expected>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "runtime/messages.hpp"

namespace lumi::rt {

// The payload that travels with a fatal stop while it unwinds. Deliberately not derived from
// std::exception, so that no `catch (const std::exception&)` on the way takes it.
class FatalStop {
public:
    explicit FatalStop(std::string message) noexcept : message_(std::move(message)) {}
    const std::string& message() const noexcept { return message_; }

private:
    std::string message_;
};

// A fatal stop whose message is `message`.
[[noreturn]] void fail_with_message(std::string_view message,
                                    std::source_location where = std::source_location::current());

// The fatal stop of a required value that is absent.
[[noreturn]] void fail_on_missing_value(
    std::source_location where = std::source_location::current());

// The fatal stop "capacity overflow", at a location in the runtime.
[[noreturn]] void capacity_overflow_failure();

// Alignment 0 says that a buffer's capacity overflowed; any other is a failed allocation.
[[noreturn]] void buffer_allocation_failure(std::size_t align, std::size_t size);

// Reports "memory allocation of N bytes failed" and ends the process without unwinding.
[[noreturn]] void allocation_failure(std::size_t align, std::size_t size) noexcept;

// A failure that may not unwind: its report, then the process ends at once.
[[noreturn]] void abort_on_escaping_failure() noexcept;

// Ends the process at once: no handler, clean-up or exit routine runs.
[[noreturn]] void fail_fast() noexcept;

// Writes `text` to standard error under the re-entrant standard-error lock. A missing standard
// error loses the text silently; any other write error is a fatal stop.
void print_to_standard_error(std::string_view text);

namespace detail {

// Appends the debug form of the error at `error` to `out`.
using ComposeDebugForm = void (*)(const void* error, std::string& out);

// The fatal stop with the message `text`, ": " and the error's debug form, which is composed
// while the thread's report mark is set, so that a failure inside it takes the nested road.
[[noreturn]] void fail_composed(std::string_view text, ComposeDebugForm compose, const void* error,
                                std::source_location where);

// An exception other than the fatal stop reached a catcher: the fixed line, then fail_fast.
[[noreturn]] void foreign_exception_reached_catcher() noexcept;

// Runs `body` as a catcher does: its value, or the payload of a fatal stop that left it.
template <class F>
auto catch_fatal_stop(F&& body) noexcept -> std::expected<std::invoke_result_t<F&>, FatalStop> {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
            body();
            return {};
        } else {
            return body();
        }
    } catch (FatalStop& stop) {
        return std::unexpected(std::move(stop));
    } catch (...) {
        foreign_exception_reached_catcher();
    }
}

}  // namespace detail

// A fatal stop whose message is `message`, ": " and debug_form(error), found by ADL.
template <class E>
[[noreturn]] void fail_with_error(std::string_view message, const E& error,
                                  std::source_location where = std::source_location::current()) {
    detail::fail_composed(
        message,
        [](const void* erased, std::string& out) {
            out += debug_form(*static_cast<const E*>(erased));
        },
        &error, where);
}

// The value of a result that must hold one; an error is a fatal stop naming its debug form.
template <class T, class E>
T value_or_stop(std::expected<T, E>&& result,
                std::source_location where = std::source_location::current()) {
    if (!result.has_value()) fail_with_error(messages::required_value_error, result.error(), where);
    if constexpr (!std::is_void_v<T>) return std::move(*result);
}

// The value of an optional that must hold one; absence is the missing-value stop.
template <class T>
T value_or_stop(std::optional<T>&& value,
                std::source_location where = std::source_location::current()) {
    if (!value.has_value()) fail_on_missing_value(where);
    return std::move(*value);
}

}  // namespace lumi::rt
