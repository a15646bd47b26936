#pragma once
// Internal to the runtime: the backtrace setting and the backtrace of a report.

#include <cstdint>
#include <string_view>

namespace lumi::rt::detail {

enum class BacktraceMode : std::uint8_t { none, off, short_form, full };

// Absent or "0": off; "full": full; any other value, the empty one included: short.
BacktraceMode parse_backtrace_setting(const char* value) noexcept;
// The setting, read from the environment the first time it is needed and never again.
BacktraceMode backtrace_setting() noexcept;

// Writes the calling thread's backtrace; the short form leaves out the failure machinery and
// the frames beyond the marker frame (a `_call_frame` function), and ends with its note.
void write_backtrace(bool full);

// Writes straight to standard error, dropping the result.
void write_raw(std::string_view text) noexcept;

}  // namespace lumi::rt::detail
