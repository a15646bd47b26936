/*
 * Checks event names against a fixed character set and reads the event and listener arguments of
 * the event commands from an ArgumentReader. Problems are recorded in the reader rather than
 * returned, so callers read everything and then check in.error() once.
 */
#include "shell/modules/event/event_arguments.hpp"

#include <algorithm>

#include "support/text/ascii.hpp"
#include "support/text/quoted.hpp"

namespace vitrail::modules {
namespace {

bool is_event_name_character(char c) {
    return lumi::text::is_ascii_alphanumeric(c) || c == '-' || c == '/' || c == ':' || c == '_';
}

}  // namespace

std::optional<std::string> event_name_error(std::string_view name) {
    if (name.empty()) return "An event name must not be empty";
    // Only reached for a non-empty name: "app:ready" passes, while "a b" fails on its space.
    if (std::all_of(name.begin(), name.end(), is_event_name_character)) return std::nullopt;
    return message("The event name ", lumi::text::quoted(name),
                   " may hold only letters, digits and the characters - / : _");
}

std::string event_argument(ArgumentReader& in) {
    std::string name = in.text("event");
    // A missing or non-text argument is already recorded, so no name check is added on top of it.
    if (in.error()) return {};
    // The name is returned even when it fails the check, so the caller must test in.error().
    if (auto error = event_name_error(name)) in.fail(std::move(*error));
    return name;
}

ListenerArguments listener_arguments(ArgumentReader& in) {
    std::string event = event_argument(in);
    // Read even when the event failed, so both problems can reach the reader.
    const std::uint64_t handler = in.whole_number("handler", 0, largest_exact_number);
    return {std::move(event), handler};
}

}  // namespace vitrail::modules
