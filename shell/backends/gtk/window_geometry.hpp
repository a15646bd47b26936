#pragma once
// A window's size, position and size limits from its settings, in GTK's logical pixels.

#include <gtk/gtk.h>

#include <optional>

#include "context/config/window_settings.hpp"

namespace vitrail::gtk {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// How much room `preventOverflow` leaves between the window and the edges of the work area, in
// total on each axis; nothing when the window may overflow.
std::optional<config::OverflowMargin> overflow_margin(
    const std::optional<config::PreventOverflow>& setting) noexcept;

// The window made no larger than the work area less the margin, then moved, if it must, so that
// it lies inside the work area.
Rect kept_inside(Rect window, Rect work_area, config::OverflowMargin margin) noexcept;

// Where and how large the window opens: at its configured position (else at the work area's
// corner), kept inside the work area when the overflow guard is on and the work area is known.
Rect opening_rect(const config::WindowSettings& settings,
                  const std::optional<Rect>& work_area) noexcept;

// The limits as GTK's geometry hints take them; a side without a limit keeps its freedom.
struct SizeLimits {
    GdkGeometry geometry{};
    GdkWindowHints hints{};
};
SizeLimits size_limits_of(const config::WindowSettings& settings) noexcept;

// Default size, position (centred, at x and y, or where the window manager puts it), limits,
// and the overflow guard, all before the window is first shown.
void apply_geometry(GtkWindow* window, const config::WindowSettings& settings);

}  // namespace vitrail::gtk
