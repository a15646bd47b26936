/*
 * Picks a monitor for a window, for a point, or by the primary flag, using plain geometry over the
 * rectangles the host reports. A window is scored by the area its outer frame shares with each
 * monitor. Points are tested against half-open rectangles, so a point on a shared edge belongs to
 * one monitor. Coordinates are widened to 64 bits before they are added and multiplied.
 */
#include "shell/modules/window/monitors.hpp"

#include <algorithm>
#include <cstdint>

namespace vitrail::modules {
namespace {

// How far two spans [a, a + a_length) and [b, b + b_length) overlap.
std::int64_t overlap(std::int64_t a, std::int64_t a_length, std::int64_t b, std::int64_t b_length) {
    // The difference is negative when the spans are apart and is clamped to 0; e.g. [0, 1920) and
    // [1800, 2200) give min(1920, 2200) - max(0, 1800) = 120.
    return std::max<std::int64_t>(0, std::min(a + a_length, b + b_length) - std::max(a, b));
}

std::int64_t shared_area(const host::MonitorInfo& monitor, const host::WindowInfo& window) {
    return overlap(monitor.position.x, monitor.size.width, window.outer_position.x,
                   window.outer_size.width) *
           overlap(monitor.position.y, monitor.size.height, window.outer_position.y,
                   window.outer_size.height);
}

}  // namespace

const host::MonitorInfo* primary_monitor(std::span<const host::MonitorInfo> monitors) {
    const auto found = std::find_if(monitors.begin(), monitors.end(),
                                    [](const host::MonitorInfo& m) { return m.is_primary; });
    return found == monitors.end() ? nullptr : &*found;
}

const host::MonitorInfo* monitor_of_window(std::span<const host::MonitorInfo> monitors,
                                           const host::WindowInfo& window) {
    const host::MonitorInfo* best = nullptr;
    std::int64_t best_area = 0;
    for (const host::MonitorInfo& monitor : monitors) {
        const std::int64_t area = shared_area(monitor, window);
        // A strictly greater area is needed, so the first of equal monitors wins, and a window
        // that touches none (area 0) gives null.
        if (area > best_area) {
            best = &monitor;
            best_area = area;
        }
    }
    return best;
}

const host::MonitorInfo* monitor_at(std::span<const host::MonitorInfo> monitors, double x,
                                    double y) {
    const auto holds = [x, y](const host::MonitorInfo& m) {
        // The right and bottom edges are excluded; e.g. x = 1920 on a monitor at 0 with width 1920
        // does not match it. The sums are done in double.
        return x >= m.position.x && x < double(m.position.x) + m.size.width && y >= m.position.y &&
               y < double(m.position.y) + m.size.height;
    };
    const auto found = std::find_if(monitors.begin(), monitors.end(), holds);
    return found == monitors.end() ? nullptr : &*found;
}

}  // namespace vitrail::modules
