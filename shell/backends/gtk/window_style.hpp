#pragma once
// How a window looks before and around its page: the background colour that fills it until
// the page paints, transparency, and the light or dark theme.

#include <gtk/gtk.h>

#include "context/config/window_settings.hpp"

namespace vitrail::gtk {

// Gives the window its background colour, when its settings have one, and its visual.
void apply_style(GtkWindow* window, const config::WindowSettings& settings);

// GTK 3 has one theme variant per program: a window that asks for one sets it for all.
void apply_theme(const config::WindowSettings& settings);

}  // namespace vitrail::gtk
