/*
 * Works out a window's opening size, position and size limits from its settings, then applies them
 * to the GtkWindow before it is shown. apply_geometry looks up a monitor's work area only when the
 * overflow guard is on. opening_rect places the rectangle and, through kept_inside, clamps it to
 * that area. The result becomes the default size, the position and the geometry hints built by
 * size_limits_of. Logical values are rounded to whole pixels.
 */
#include "shell/backends/gtk/window_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace vitrail::gtk {
namespace {

// GDK writes the hints into 32-bit fields; this is far beyond any screen.
constexpr int no_maximum = G_MAXSHORT;

// lround rounds halves away from zero, so 799.5 becomes 800 and 799.4 becomes 799.
int pixels(double logical) noexcept { return static_cast<int>(std::lround(logical)); }

// Whether the window opens at its configured x and y: both set, and not overridden by centring.
bool placed(const config::WindowSettings& settings) noexcept {
    return settings.x && settings.y && !settings.center;
}

// The work area of the monitor the window opens on: the one at its configured position, else
// the primary one.
std::optional<Rect> work_area_for(GtkWindow* window, const config::WindowSettings& settings) {
    // The monitor is taken at the configured point, otherwise the primary monitor, otherwise the
    // first monitor. With none at all there is no work area, and opening_rect skips the guard.
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
    GdkMonitor* monitor = nullptr;
    if (placed(settings)) {
        monitor =
            gdk_display_get_monitor_at_point(display, pixels(*settings.x), pixels(*settings.y));
    }
    if (monitor == nullptr) monitor = gdk_display_get_primary_monitor(display);
    if (monitor == nullptr) monitor = gdk_display_get_monitor(display, 0);
    if (monitor == nullptr) return std::nullopt;
    GdkRectangle area{};
    gdk_monitor_get_workarea(monitor, &area);
    return Rect{area.x, area.y, area.width, area.height};
}

}  // namespace

std::optional<config::OverflowMargin> overflow_margin(
    const std::optional<config::PreventOverflow>& setting) noexcept {
    if (!setting) return std::nullopt;
    // A bare true means the guard is on with a default OverflowMargin, and false means it is off.
    // Otherwise the variant holds an explicit margin.
    if (const auto* on = std::get_if<bool>(&*setting)) {
        return *on ? std::optional(config::OverflowMargin{}) : std::nullopt;
    }
    return std::get<config::OverflowMargin>(*setting);
}

Rect kept_inside(Rect window, Rect work_area, config::OverflowMargin margin) noexcept {
    // The room is the side minus the margin, never below 1. The margin is capped at G_MAXINT so
    // the cast cannot wrap. For example, 1920 with a margin of 40 gives 1880, and 1920 with a
    // margin of 3000 gives 1.
    const auto room = [](int side, std::uint32_t taken) {
        return std::max(1, side - static_cast<int>(std::min<std::uint32_t>(taken, G_MAXINT)));
    };
    window.width = std::min(window.width, room(work_area.width, margin.width));
    window.height = std::min(window.height, room(work_area.height, margin.height));
    // The max keeps the clamp's upper bound at or above its lower bound even when the window is
    // wider than the area. For example, an area at x 0 with width 1920 and a window at x 1500 with
    // width 800 gives an upper bound of 1120, so x becomes 1120.
    window.x = std::clamp(window.x, work_area.x,
                          std::max(work_area.x, work_area.x + work_area.width - window.width));
    window.y = std::clamp(window.y, work_area.y,
                          std::max(work_area.y, work_area.y + work_area.height - window.height));
    return window;
}

SizeLimits size_limits_of(const config::WindowSettings& settings) noexcept {
    SizeLimits limits;
    limits.geometry.min_width = -1;  // -1: as small as the window's content allows
    limits.geometry.min_height = -1;
    // Large maxima stand in for no limit, so a window that limits only one side leaves the other
    // free.
    limits.geometry.max_width = no_maximum;
    limits.geometry.max_height = no_maximum;
    // Setting one minimum sets the MIN_SIZE hint for both sides; the unset side stays at -1.
    if (settings.min_width || settings.min_height) {
        if (settings.min_width) limits.geometry.min_width = pixels(*settings.min_width);
        if (settings.min_height) limits.geometry.min_height = pixels(*settings.min_height);
        limits.hints = static_cast<GdkWindowHints>(limits.hints | GDK_HINT_MIN_SIZE);
    }
    if (settings.max_width || settings.max_height) {
        if (settings.max_width) limits.geometry.max_width = pixels(*settings.max_width);
        if (settings.max_height) limits.geometry.max_height = pixels(*settings.max_height);
        limits.hints = static_cast<GdkWindowHints>(limits.hints | GDK_HINT_MAX_SIZE);
    }
    return limits;
}

Rect opening_rect(const config::WindowSettings& settings,
                  const std::optional<Rect>& work_area) noexcept {
    // Without x and y, the corner of the work area is used only when it is known, and otherwise
    // 0,0. apply_geometry never moves an unplaced window, so the window manager picks its spot.
    Rect rect{0, 0, pixels(settings.width), pixels(settings.height)};
    if (placed(settings)) {
        rect.x = pixels(*settings.x);
        rect.y = pixels(*settings.y);
    } else if (work_area) {
        rect.x = work_area->x;
        rect.y = work_area->y;
    }
    const auto margin = overflow_margin(settings.prevent_overflow);
    if (margin && work_area) rect = kept_inside(rect, *work_area, *margin);
    return rect;
}

void apply_geometry(GtkWindow* window, const config::WindowSettings& settings) {
    // The monitor lookup is made only when the guard is on, since opening_rect uses the area for
    // nothing else.
    const std::optional<Rect> work_area =
        overflow_margin(settings.prevent_overflow) ? work_area_for(window, settings) : std::nullopt;
    const Rect rect = opening_rect(settings, work_area);
    gtk_window_set_default_size(window, rect.width, rect.height);
    // A window that cannot be resized takes the size its content asks for, not its default.
    if (!settings.resizable)
        gtk_widget_set_size_request(GTK_WIDGET(window), rect.width, rect.height);
    // Centring takes precedence; placed() is already false when center is set.
    if (settings.center) {
        gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    } else if (placed(settings)) {
        gtk_window_move(window, rect.x, rect.y);
    }
    SizeLimits limits = size_limits_of(settings);
    // No hints are set when no limit was given, so GTK keeps its own.
    if (limits.hints != 0)
        gtk_window_set_geometry_hints(window, nullptr, &limits.geometry, limits.hints);
}

}  // namespace vitrail::gtk
