/*
 * Drives a child through the system functions of child_handles.hpp and leaves the system details
 * to the POSIX or Windows file. Output read line by line waits in output_buffer_, and finish()
 * moves whatever is left there into the outcome before draining the rest, so no byte is lost
 * between the two ways of reading. finish() reads standard output to its end before waiting, as
 * wait_for_end requires. The destructor kills a child still running, then finishes it so that it
 * is reaped.
 */
#include "tests/roads/common/child_process.hpp"

#include "tests/roads/common/child_handles.hpp"

namespace lumi::roads {

RunningChild::RunningChild(const ChildRequest& request) : handles_(detail::start_child(request)) {}

RunningChild::~RunningChild() {
    if (finished_) return;
    detail::kill_child(*handles_);
    finish();
}

int RunningChild::pid() const { return detail::child_pid(*handles_); }

std::optional<std::string> RunningChild::read_output_line() {
    for (;;) {
        if (const auto end = output_buffer_.find('\n'); end != std::string::npos) {
            // The line is cut with its break so that output_as_text can turn a Windows "\r\n" into
            // "\n" before pop_back drops the break.
            std::string line = output_buffer_.substr(0, end + 1);
            output_buffer_.erase(0, end + 1);
            detail::output_as_text(line);
            line.pop_back();
            return line;
        }
        char buffer[512];
        const std::size_t got = detail::read_output(*handles_, buffer, sizeof buffer);
        // A last line without a break stays in output_buffer_ and reaches the outcome through
        // finish().
        if (got == 0) return std::nullopt;
        output_buffer_.append(buffer, got);
    }
}

void RunningChild::write_input(std::string_view text) {
    while (!text.empty()) {
        const std::size_t put = detail::write_input(*handles_, text);
        if (put == 0) return;  // the child has gone; finish() tells how it ended
        text.remove_prefix(put);
    }
}

ChildOutcome RunningChild::finish() {
    finished_ = true;
    detail::close_input(*handles_);
    ChildOutcome outcome;
    outcome.standard_output = std::move(output_buffer_);
    char buffer[4096];
    while (const std::size_t got = detail::read_output(*handles_, buffer, sizeof buffer)) {
        outcome.standard_output.append(buffer, got);
    }
    detail::output_as_text(outcome.standard_output);
    outcome.ending = detail::wait_for_end(*handles_, outcome.standard_error);
    return outcome;
}

}  // namespace lumi::roads
