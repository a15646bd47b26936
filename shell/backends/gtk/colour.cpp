#include "shell/backends/gtk/colour.hpp"

#include <cstdio>

namespace vitrail::gtk {

std::optional<config::Color> backdrop_of(const config::WindowSettings& settings) noexcept {
    if (!settings.background_color && !settings.transparent) return std::nullopt;
    config::Color colour = settings.background_color.value_or(config::Color{0, 0, 0, 0});
    if (!settings.transparent) colour.alpha = 255;
    return colour;
}

GdkRGBA rgba_of(const config::Color& colour) noexcept {
    return GdkRGBA{colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0,
                   colour.alpha / 255.0};
}

std::string css_colour_of(const config::Color& colour) {
    // The alpha in thousandths, written without the locale's decimal point: GTK sets the
    // user's locale, and CSS wants a full stop.
    const unsigned milli = (unsigned{colour.alpha} * 1000 + 127) / 255;
    char text[40];
    std::snprintf(text, sizeof text, "rgba(%u,%u,%u,%u.%03u)", unsigned{colour.red},
                  unsigned{colour.green}, unsigned{colour.blue}, milli / 1000, milli % 1000);
    return text;
}

}  // namespace vitrail::gtk
