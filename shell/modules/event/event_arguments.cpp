#include "shell/modules/event/event_arguments.hpp"

#include <algorithm>

#include "support/text/quoted.hpp"

namespace vitrail::modules {
namespace {

bool is_event_name_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '/' || c == ':' || c == '_';
}

}  // namespace

std::optional<std::string> event_name_error(std::string_view name) {
    if (name.empty()) return "An event name must not be empty";
    if (std::all_of(name.begin(), name.end(), is_event_name_character)) return std::nullopt;
    return "The event name " + lumi::text::quoted(name) +
           " may hold only letters, digits and the characters - / : _";
}

Argument<std::string_view> event_argument(const nlohmann::json& args) {
    auto name = string_argument(args, "event");
    if (!name) return name;
    if (auto error = event_name_error(*name)) return std::unexpected(std::move(*error));
    return name;
}

Argument<ListenerArguments> listener_arguments(const nlohmann::json& args) {
    auto event = event_argument(args);
    if (!event) return std::unexpected(std::move(event.error()));
    auto handler = id_argument(args, "handler");
    if (!handler) return std::unexpected(std::move(handler.error()));
    return ListenerArguments{*event, *handler};
}

}  // namespace vitrail::modules
