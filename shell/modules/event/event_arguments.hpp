#pragma once
// Event names and the arguments that name listeners. Event names are plain words: letters,
// digits and "-", "/", ":", "_". They travel into page scripts, so nothing that could be read as
// markup, quoting or a path step is let in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/modules/arguments.hpp"

namespace vitrail::modules {

// The error of a name that is not an event name, or nothing.
std::optional<std::string> event_name_error(std::string_view name);

// The argument "event", checked to be an event name.
Argument<std::string_view> event_argument(const nlohmann::json& args);

struct ListenerArguments {
    std::string_view event;
    std::uint64_t handler = 0;  // the bridge script's number for the page's handler
};

// The arguments {"event", "handler"} of the commands that add and remove listeners.
Argument<ListenerArguments> listener_arguments(const nlohmann::json& args);

}  // namespace vitrail::modules
