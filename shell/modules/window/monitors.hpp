#pragma once
// Which monitor a window or a point is on, worked out from the monitors' rectangles, so that
// every backend answers alike.

#include <span>

#include "shell/modules/host/windows.hpp"

namespace vitrail::modules {

// The monitor marked primary, or null.
const host::MonitorInfo* primary_monitor(std::span<const host::MonitorInfo> monitors);

// The monitor that holds the largest part of the window's frame (the first of equals), or null
// when the window is on none.
const host::MonitorInfo* monitor_of_window(std::span<const host::MonitorInfo> monitors,
                                           const host::WindowInfo& window);

// The monitor whose area holds the point, or null.
const host::MonitorInfo* monitor_at(std::span<const host::MonitorInfo> monitors, double x,
                                    double y);

}  // namespace vitrail::modules
