#pragma once
// The settings that shape a window's frame and its place among other windows: decorations,
// resizing, the window manager's buttons, stacking, workspaces, the taskbar, focus, and the
// state it opens in (maximized, fullscreen).

#include <gtk/gtk.h>

#include "context/config/window_settings.hpp"

namespace vitrail::gtk {

// What the window manager may offer for the window; GDK_FUNC_ALL when the settings take
// nothing away.
GdkWMFunction wm_functions_of(const config::WindowSettings& settings) noexcept;

// Before the window is first shown.
void apply_chrome(GtkWindow* window, const config::WindowSettings& settings);

}  // namespace vitrail::gtk
