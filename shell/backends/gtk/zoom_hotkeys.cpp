/*
 * Lets Ctrl with plus, equals, minus or 0, on the main keys or the keypad, step a web view's zoom
 * along a fixed ladder or back to 1.0. enable_zoom_hotkeys connects on_key_press to the window
 * with the web view as its data. Each press is matched by step_of, the next level comes from
 * zoom_level_after applied to WebKit's current level, and a matched key is consumed.
 */
#include "shell/backends/gtk/zoom_hotkeys.hpp"

#include <algorithm>
#include <iterator>
#include <optional>

namespace vitrail::gtk {
namespace {

// The levels are in ascending order, and 1.0 is among them so that a reset lands on a rung.
constexpr double zoom_levels[] = {0.3,  0.5, 0.67, 0.8, 0.9, 1.0, 1.1,
                                  1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
// Levels this close count as the same, so that a level read back from WebKit finds its place.
constexpr double same_level = 0.001;

struct KeyStep {
    guint key;
    ZoomStep step;
};
constexpr KeyStep key_steps[] = {
    {GDK_KEY_plus, ZoomStep::in},         {GDK_KEY_equal, ZoomStep::in},
    {GDK_KEY_KP_Add, ZoomStep::in},       {GDK_KEY_minus, ZoomStep::out},
    {GDK_KEY_KP_Subtract, ZoomStep::out}, {GDK_KEY_0, ZoomStep::reset},
    {GDK_KEY_KP_0, ZoomStep::reset},
};

std::optional<ZoomStep> step_of(const GdkEventKey& event) {
    // The default accelerator mask leaves out lock modifiers such as Caps Lock and Num Lock.
    // Ctrl+Alt+plus, for example, does not match.
    const GdkModifierType held =
        static_cast<GdkModifierType>(event.state & gtk_accelerator_get_default_mod_mask());
    // Shift is part of typing "+" on many layouts, so it may be held too.
    if ((held & ~GDK_SHIFT_MASK) != GDK_CONTROL_MASK) return std::nullopt;
    for (const KeyStep& entry : key_steps) {
        if (event.keyval == entry.key) return entry.step;
    }
    return std::nullopt;
}

gboolean on_key_press(GtkWidget*, GdkEventKey* event, gpointer data) {
    const std::optional<ZoomStep> step = step_of(*event);
    if (!step) return FALSE;
    auto* web_view = static_cast<WebKitWebView*>(data);
    webkit_web_view_set_zoom_level(
        web_view, zoom_level_after(webkit_web_view_get_zoom_level(web_view), *step));
    // TRUE consumes the key, so the page never receives it.
    return TRUE;
}

}  // namespace

double zoom_level_after(double current, ZoomStep step) noexcept {
    switch (step) {
        case ZoomStep::reset:
            return 1.0;
        case ZoomStep::in: {
            // From 1.1, the first level above 1.101 is 1.25. A level read back as 1.0999 also goes
            // to 1.25, not 1.1. At 3.0 or above, such as 4.0, the level stays where it is.
            const auto* next =
                std::find_if(std::begin(zoom_levels), std::end(zoom_levels),
                             [&](double level) { return level > current + same_level; });
            return next == std::end(zoom_levels)
                       ? std::max(current, zoom_levels[std::size(zoom_levels) - 1])
                       : *next;
        }
        case ZoomStep::out: {
            const auto next =
                std::find_if(std::rbegin(zoom_levels), std::rend(zoom_levels),
                             [&](double level) { return level < current - same_level; });
            // From 0.67, scanning down finds 0.5. Below 0.3, such as 0.2, the level stays where it
            // is.
            return next == std::rend(zoom_levels) ? std::min(current, zoom_levels[0]) : *next;
        }
    }
    // Reached only for a value outside the three enumerators, which leaves the zoom unchanged.
    return current;
}

void enable_zoom_hotkeys(GtkWindow* window, WebKitWebView* web_view) {
    g_signal_connect(window, "key-press-event", G_CALLBACK(on_key_press), web_view);
}

}  // namespace vitrail::gtk
