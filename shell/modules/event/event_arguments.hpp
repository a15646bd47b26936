#pragma once
// Event names and the arguments that name listeners. Event names are plain words: letters,
// digits and "-", "/", ":", "_". They travel into page scripts, so nothing that could be read as
// markup, quoting or a path step is let in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/modules/arguments.hpp"

namespace vitrail::modules {

// The error of a name that is not an event name, or nothing.
std::optional<std::string> event_name_error(std::string_view name);

// The argument "event", checked to be an event name; the problem is recorded in `in`.
std::string event_argument(ArgumentReader& in);

struct ListenerArguments {
    std::string event;
    std::uint64_t handler = 0;  // the bridge script's number for the page's handler
};

// The arguments {"event", "handler"} of the commands that add and remove listeners; the problem
// is recorded in `in`.
ListenerArguments listener_arguments(ArgumentReader& in);

}  // namespace vitrail::modules
