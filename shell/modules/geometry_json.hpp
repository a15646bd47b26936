#pragma once
// The JSON forms of positions, sizes, monitors and themes, the same in every answer and event.

#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/modules/host/windows.hpp"

namespace vitrail::modules {

nlohmann::json position_json(host::PhysicalPosition position);  // {"x", "y"}
nlohmann::json size_json(host::PhysicalSize size);              // {"width", "height"}
// The same with the scale factor alongside: {"x", "y", "scaleFactor"}, {"width", ...}
nlohmann::json position_json(host::PhysicalPosition position, double scale_factor);
nlohmann::json size_json(host::PhysicalSize size, double scale_factor);
// {"name", "position", "size", "workArea": {"position", "size"}, "scaleFactor"}
nlohmann::json monitor_json(const host::MonitorInfo& monitor);
// An array of monitor_json
nlohmann::json monitors_json(std::span<const host::MonitorInfo> monitors);
std::string_view theme_name(host::Theme theme);  // "light" or "dark"

}  // namespace vitrail::modules
