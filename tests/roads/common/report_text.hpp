#pragma once
// Reading the runtime's reports on a child's standard error: the parts that change from run to
// run (thread identifiers, backtrace frames) made comparable, and patterns for the rest.

#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace lumi::roads {

// Every thread identifier of a report head ("panicked at", "has overflowed") as "<id>".
std::string thread_ids_as_pattern(const std::string& raw);

// Standard error with thread identifiers as "<id>" and each run of backtrace frames (with their
// "at" lines) as one "<frames>" line; the frames' names are kept aside.
struct Normalised {
    std::string text;
    std::vector<std::vector<std::string>> backtraces;
};

Normalised normalise(const std::string& raw);

// `text` as a regular expression that matches it and nothing else.
std::string regex_escaped(std::string_view text);

// The first report of the main thread's stop on a required value that was an error: the head at
// a call in `source_file`, the message with the error's debug form, then the hint line.
std::regex required_value_report(std::string_view source_file, std::string_view debug_form);

}  // namespace lumi::roads
