#pragma once
// What a window's error pages are on: its configured background colour, opaque, so that their
// text reads on it as it would on the window; white where none is configured. Both backends make
// a window's error pages (shell/own_pages/error_page.hpp) on it.

#include "context/config/window_settings.hpp"
#include "shell/own_pages/text_colour.hpp"

namespace vitrail {

inline Rgb error_page_background_of(const config::WindowSettings& settings) noexcept {
    if (!settings.background_color) return white;
    const config::Color& colour = *settings.background_color;
    return {colour.red, colour.green, colour.blue};
}

}  // namespace vitrail
