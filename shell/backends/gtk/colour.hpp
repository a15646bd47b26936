#pragma once
// The settings' colours as GTK takes them.

#include <gdk/gdk.h>

#include <optional>
#include <string>

#include "context/config/window_settings.hpp"

namespace vitrail::gtk {

// What fills a window and its web view until the page paints: the configured colour, made
// opaque unless the window is transparent; a transparent window without one shows through;
// nothing when the theme's own background will do.
std::optional<config::Color> backdrop_of(const config::WindowSettings& settings) noexcept;

GdkRGBA rgba_of(const config::Color& colour) noexcept;

// A CSS colour value: "rgba(42,16,8,1.000)", whatever the locale.
std::string css_colour_of(const config::Color& colour);

}  // namespace vitrail::gtk
