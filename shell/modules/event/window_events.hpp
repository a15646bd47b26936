#pragma once
// The events that the backend sends to the listeners of a window (with EventHub::emit_to and the
// window's label), and their payloads.

#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/modules/geometry_json.hpp"

namespace vitrail::modules::window_events {

inline constexpr std::string_view resized = "window:resized";  // payload: the inner size
inline constexpr std::string_view moved = "window:moved";      // payload: the outer position
inline constexpr std::string_view focused = "window:focused";  // payload: null
inline constexpr std::string_view blurred = "window:blurred";  // payload: null
inline constexpr std::string_view close_requested = "window:close_requested";  // payload: null
inline constexpr std::string_view theme_changed = "window:theme_changed";      // "light" or "dark"
// payload: {"scaleFactor", "size"}, the inner size at the new scale
inline constexpr std::string_view scale_factor_changed = "window:scale_factor_changed";

inline nlohmann::json resized_payload(host::PhysicalSize inner_size) {
    return size_json(inner_size);
}

inline nlohmann::json moved_payload(host::PhysicalPosition outer_position) {
    return position_json(outer_position);
}

inline nlohmann::json theme_changed_payload(host::Theme theme) { return theme_name(theme); }

inline nlohmann::json scale_factor_changed_payload(double scale_factor,
                                                   host::PhysicalSize inner_size) {
    return {{"scaleFactor", scale_factor}, {"size", size_json(inner_size)}};
}

}  // namespace vitrail::modules::window_events
