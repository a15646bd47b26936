/*
 * Captures the calling thread's stack, demangles each frame name and writes the frames to standard
 * error, either all of them or a trimmed short form. The backtrace setting is read from the
 * environment once and cached in an atomic, where `none` means it has not been read yet. The short
 * form first cuts at the first marker frame, then starts after the last machinery frame above that
 * marker. Written frames are numbered from zero at the first one shown.
 */
#include "runtime/backtrace.hpp"

#include <cxxabi.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "runtime/messages.hpp"
#include "runtime/os.hpp"

namespace lumi::rt::detail {
namespace {

// parse_backtrace_setting never returns `none`, so `none` can only mean the setting is still
// unread.
std::atomic<BacktraceMode> stored_setting{BacktraceMode::none};  // none: not read yet

// Frames of the failure machinery, which a short backtrace leaves out at its top.
constexpr std::array<std::string_view, 11> machinery_names = {
    "lumi::rt::detail::",
    "lumi::rt::os::",
    "lumi::rt::fail_",
    "value_or_stop<",  // templates: some symbol handlers leave out their namespace
    "fail_with_error<",
    "lumi::rt::allocation_failure",
    "lumi::rt::buffer_allocation_failure",
    "lumi::rt::capacity_overflow_failure",
    "lumi::rt::abort_on_escaping_failure",
    "lumi::rt::print_to_standard_error",
    "operator new",
};

// Matches a part anywhere in the name, so "value_or_stop<int, E>" counts even when a symbol
// handler drops its namespace.
bool is_machinery(std::string_view name) {
    for (std::string_view part : machinery_names) {
        if (name.find(part) != std::string_view::npos) return true;
    }
    return false;
}

// A function whose name ends in `_call_frame` marks where the application's own frames begin.
// Symbol handlers name it with or without its parameters.
bool is_marker(std::string_view name) {
    // Accepts "run_call_frame(int)", "run_call_frame<T>" or a bare "run_call_frame".
    constexpr std::string_view suffix = "_call_frame";
    return name.find("_call_frame(") != std::string_view::npos ||
           name.find("_call_frame<") != std::string_view::npos ||
           (name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix);
}

std::string demangled(const std::string& name) {
    // An empty name prints as "<unknown>"; if demangling fails (non-zero status), the mangled name
    // is kept.
    if (name.empty()) return "<unknown>";
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> plain(
        abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), &std::free);
    return status == 0 && plain ? std::string(plain.get()) : name;
}

using Frame = os::FrameSymbol;

std::vector<Frame> current_frames() {
    std::array<void*, 128> addresses{};
    // At most 128 frames are captured; any deeper frames are lost.
    const std::size_t count = os::capture_frames(addresses.data(), addresses.size());
    std::vector<Frame> frames;
    frames.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        Frame& frame = frames.emplace_back(os::describe_frame(addresses[i], i != 0));
        frame.name = demangled(frame.name);
    }
    return frames;
}

// The short form: after the last machinery frame above the marker, up to the marker itself.
std::pair<std::size_t, std::size_t> short_range(const std::vector<Frame>& frames) {
    std::size_t end = frames.size();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (is_marker(frames[i].name)) {
            end = i + 1;
            break;
        }
    }
    std::size_t begin = 0;
    // Example: for [detail::raise, fail_with_message, user_fn, app_call_frame, main], end is 4 and
    // begin is 2, so user_fn and app_call_frame are written.
    for (std::size_t i = 0; i < end; ++i) {
        if (is_machinery(frames[i].name)) begin = i + 1;
    }
    // If the last frame up to the marker is machinery, nothing would be left to show, so the range
    // falls back to starting at the top.
    if (begin >= end) begin = 0;
    return {begin, end};
}

void write_frame(std::size_t index, const Frame& frame) {
    std::string entry = std::to_string(index);
    // Right-aligns the index to four columns, so 7 becomes "   7: ".
    entry.insert(0, entry.size() < 4 ? 4 - entry.size() : 0, ' ');
    entry += ": ";
    entry += frame.name;
    entry += '\n';
    if (!frame.file.empty()) {
        entry += "             at ";
        entry += frame.file;
        entry += ':';
        entry += std::to_string(frame.line);
        entry += '\n';
    }
    write_raw(entry);
}

}  // namespace

BacktraceMode parse_backtrace_setting(const char* value) noexcept {
    if (value == nullptr) return BacktraceMode::off;
    const std::string_view text(value);
    if (text == "0") return BacktraceMode::off;
    if (text == "full") return BacktraceMode::full;
    return BacktraceMode::short_form;
}

BacktraceMode backtrace_setting() noexcept {
    BacktraceMode current = stored_setting.load(std::memory_order_acquire);
    if (current != BacktraceMode::none) return current;
    const BacktraceMode read =
        parse_backtrace_setting(std::getenv(messages::backtrace_variable.data()));
    // Two threads reading at once: the value stored first wins.
    if (stored_setting.compare_exchange_strong(current, read, std::memory_order_acq_rel)) {
        return read;
    }
    return current;
}

void write_backtrace(bool full) {
    const std::vector<Frame> frames = current_frames();
    write_raw(messages::backtrace_head);
    auto [begin, end] =
        full ? std::pair<std::size_t, std::size_t>{0, frames.size()} : short_range(frames);
    for (std::size_t i = begin; i < end; ++i) write_frame(i - begin, frames[i]);
    if (!full) write_raw(messages::short_backtrace_note);
}

void write_raw(std::string_view text) noexcept { (void)os::write_standard_error(text); }

}  // namespace lumi::rt::detail
