#pragma once
// How a window looks before and around its page: the background colour that fills it until
// the page paints, transparency, and the light or dark theme.

#include <gtk/gtk.h>

#include "context/config/window_settings.hpp"
#include "shell/backends/gtk/gobject_ref.hpp"

namespace vitrail::gtk {

// Gives the window its background and visual; the returned style must live as long as the
// window (null when the window keeps the theme's background).
ObjectRef<GtkCssProvider> apply_style(GtkWindow* window, const config::WindowSettings& settings);

// GTK 3 has one theme variant per program: a window that asks for one sets it for all.
void apply_theme(const config::WindowSettings& settings);

}  // namespace vitrail::gtk
