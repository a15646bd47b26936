#pragma once
// Page zoom from the keyboard, for windows whose settings turn it on: Ctrl with plus or equals
// zooms in, Ctrl with minus zooms out, Ctrl with 0 goes back to 100%. WebKit has no keys of its
// own for this, so a window without the setting never zooms from the keyboard.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace vitrail::gtk {

enum class ZoomStep { in, out, reset };

// The next level from `current` in the usual browser steps (30% to 300%).
double zoom_level_after(double current, ZoomStep step) noexcept;

// Handles the keys on `window` for `web_view`.
void enable_zoom_hotkeys(GtkWindow* window, WebKitWebView* web_view);

}  // namespace vitrail::gtk
