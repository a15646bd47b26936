#pragma once
// The application-level events that the shell reports, as plugin:app|register_listener names
// them. The hub carries them under "app:" and the name ("app:theme_changed"), and the backend
// emits them to every web view with EventHub::emit.

#include <array>
#include <string>
#include <string_view>

namespace vitrail::modules::app_events {

// A monitor was connected or disconnected. Payload: the monitors, as available_monitors answers.
inline constexpr std::string_view monitors_changed = "monitors_changed";
// The desktop's theme changed. Payload: "light" or "dark".
inline constexpr std::string_view theme_changed = "theme_changed";

inline constexpr auto names = std::to_array<std::string_view>({monitors_changed, theme_changed});

// The hub's name of an application event: "app:" and the event's own name.
inline std::string hub_name(std::string_view event) { return "app:" + std::string(event); }

}  // namespace vitrail::modules::app_events
