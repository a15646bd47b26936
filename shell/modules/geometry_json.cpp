/*
 * Builds the JSON forms of positions, sizes, monitors and themes. The scale-factor overloads
 * extend the plain objects, and monitor_json nests the plain forms, so every answer shares one
 * shape.
 */
#include "shell/modules/geometry_json.hpp"

namespace vitrail::modules {

nlohmann::json position_json(host::PhysicalPosition position) {
    return {{"x", position.x}, {"y", position.y}};
}

nlohmann::json size_json(host::PhysicalSize size) {
    return {{"width", size.width}, {"height", size.height}};
}

nlohmann::json position_json(host::PhysicalPosition position, double scale_factor) {
    nlohmann::json answer = position_json(position);
    // Position (10, 20) at scale 2 becomes {"x":10,"y":20,"scaleFactor":2}.
    answer["scaleFactor"] = scale_factor;
    return answer;
}

nlohmann::json size_json(host::PhysicalSize size, double scale_factor) {
    nlohmann::json answer = size_json(size);
    answer["scaleFactor"] = scale_factor;
    return answer;
}

// A monitor without a name gets a JSON null there, so the key is always present.
nlohmann::json monitor_json(const host::MonitorInfo& monitor) {
    return {
        {"name", monitor.name ? nlohmann::json(*monitor.name) : nlohmann::json()},
        {"position", position_json(monitor.position)},
        {"size", size_json(monitor.size)},
        {"workArea",
         {{"position", position_json(monitor.work_area_position)},
          {"size", size_json(monitor.work_area_size)}}},
        {"scaleFactor", monitor.scale_factor},
    };
}

nlohmann::json monitors_json(std::span<const host::MonitorInfo> monitors) {
    // Starting from an explicit array makes no monitors answer [] rather than null.
    nlohmann::json list = nlohmann::json::array();
    for (const host::MonitorInfo& monitor : monitors) list.push_back(monitor_json(monitor));
    return list;
}

std::string_view theme_name(host::Theme theme) {
    // Every theme other than dark is reported as "light".
    return theme == host::Theme::dark ? "dark" : "light";
}

}  // namespace vitrail::modules
