/*
 * Makes a child's standard error comparable: thread identifiers in report heads become "<id>",
 * each run of frame lines becomes one "<frames>" line with the frame names kept aside, and report
 * patterns join escaped literals around a numeric line and column.
 */
#include "tests/roads/common/report_text.hpp"

#include <sstream>

#include "runtime/messages.hpp"

namespace lumi::roads {

std::string thread_ids_as_pattern(const std::string& raw) {
    // The head phrase is captured and put back as $1, so "'main' (4711) panicked at" becomes
    // "'main' (<id>) panicked at".
    static const std::regex thread_id(R"(' \([0-9]+\) (panicked at|has overflowed))");
    return std::regex_replace(raw, thread_id, "' (<id>) $1");
}

Normalised normalise(const std::string& raw) {
    static const std::regex frame_line(R"( *[0-9]+: (.*))");
    static const std::regex location_line(R"( +at .*)");
    std::istringstream lines(thread_ids_as_pattern(raw));
    Normalised result;
    std::string line;
    bool in_frames = false;
    while (std::getline(lines, line)) {
        std::smatch match;
        if (std::regex_match(line, match, frame_line)) {
            // Only the first frame of a run opens a new backtrace; "at" lines between frames do
            // not end the run, but any other line does.
            if (!in_frames) {
                result.text += "<frames>\n";
                result.backtraces.emplace_back();
            }
            in_frames = true;
            result.backtraces.back().push_back(match[1]);
            continue;
        }
        if (in_frames && std::regex_match(line, location_line)) continue;
        in_frames = false;
        result.text += line;
        // A final newline is written only when the input had one.
        if (!lines.eof()) result.text += '\n';
    }
    return result;
}

std::string regex_escaped(std::string_view text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(std::string(text), special, R"(\$&)");
}

std::regex required_value_report(std::string_view source_file, std::string_view debug_form) {
    namespace msg = rt::messages;
    return std::regex("\nthread 'main' \\([0-9]+\\) panicked at " + regex_escaped(source_file) +
                      ":[0-9]+:[0-9]+:\n" + regex_escaped(msg::required_value_error) + ": " +
                      regex_escaped(debug_form) + "\n" + regex_escaped(msg::hint_line));
}

}  // namespace lumi::roads
