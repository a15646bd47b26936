#pragma once
// Every fixed text of the failure machinery, worded once. Lengths that readers of the reports rely
// on are checked at compile time.

#include <string_view>

namespace lumi::rt::messages {

// The environment variable that selects the backtrace of a failure report.
inline constexpr std::string_view backtrace_variable = "LUMIDRAFT_BACKTRACE";

// Written after the first report of the process while backtraces are off.
inline constexpr std::string_view hint_line =
    "hint: run with LUMIDRAFT_BACKTRACE=1 in the environment to display backtraces\n";
static_assert(hint_line.size() == 78);

// Closes a short backtrace.
inline constexpr std::string_view short_backtrace_note =
    "note: this backtrace is shortened; run with LUMIDRAFT_BACKTRACE=full to see every frame\n";
static_assert(short_backtrace_note.size() == 88);

inline constexpr std::string_view backtrace_head = "stack backtrace:\n";

// The fatal stops of required values.
inline constexpr std::string_view required_value_error = "a required value was an error";
inline constexpr std::string_view missing_value = "a required value was missing";

// An exception that is not the runtime's own stop reached a catcher of the runtime.
inline constexpr std::string_view foreign_exception_line =
    "fatal runtime error: exceptions other than the runtime's fatal stop cannot be caught here, "
    "aborting\n";

// A failure raised while an earlier failure of the same thread unwinds through its clean-up.
inline constexpr std::string_view failure_during_unwinding_line =
    "fatal runtime error: failure raised while an earlier failure was unwinding, aborting\n";

inline constexpr std::string_view capacity_overflow = "capacity overflow";
inline constexpr std::string_view cannot_unwind = "panic in a function that cannot unwind";
inline constexpr std::string_view non_unwinding_line =
    "thread caused non-unwinding panic. aborting.\n";
inline constexpr std::string_view nested_failure_line =
    "thread panicked while processing panic. aborting.\n";
inline constexpr std::string_view skipping_backtrace_line =
    "skipping backtrace printing to avoid potential recursion\n";
inline constexpr std::string_view failed_printing = "failed printing to stderr";
inline constexpr std::string_view failed_join = "failed to join on thread";
inline constexpr std::string_view unexpected_termination =
    "threads should not terminate unexpectedly";

}  // namespace lumi::rt::messages
