/*
 * Turns a window's boolean settings into GTK calls on its frame, stacking and focus, and into the
 * functions the window manager may offer. flag_calls pairs each setting with the value that
 * triggers its call. function_switches pairs settings with the function bits they remove.
 * apply_chrome runs the matching calls, then, only when some function was removed, writes the
 * reduced set onto the GDK window once GTK has realized it.
 */
#include "shell/backends/gtk/window_chrome.hpp"

namespace vitrail::gtk {
namespace {

using config::WindowSettings;

// A flag that calls for a GTK call when it holds `when`.
struct FlagCall {
    // A member pointer, so one loop can read any boolean field of the settings.
    bool WindowSettings::* setting;
    bool when;
    void (*apply)(GtkWindow*);
};

// A call is made only when the setting equals `when`; at its other value GTK's default stays. For
// example, decorations false leads to gtk_window_set_decorated(FALSE), while decorations true
// makes no call.
constexpr FlagCall flag_calls[] = {
    {&WindowSettings::decorations, false, [](GtkWindow* w) { gtk_window_set_decorated(w, FALSE); }},
    {&WindowSettings::resizable, false, [](GtkWindow* w) { gtk_window_set_resizable(w, FALSE); }},
    {&WindowSettings::closable, false, [](GtkWindow* w) { gtk_window_set_deletable(w, FALSE); }},
    {&WindowSettings::always_on_top, true,
     [](GtkWindow* w) { gtk_window_set_keep_above(w, TRUE); }},
    {&WindowSettings::always_on_bottom, true,
     [](GtkWindow* w) { gtk_window_set_keep_below(w, TRUE); }},
    {&WindowSettings::visible_on_all_workspaces, true, [](GtkWindow* w) { gtk_window_stick(w); }},
    {&WindowSettings::skip_taskbar, true,
     [](GtkWindow* w) { gtk_window_set_skip_taskbar_hint(w, TRUE); }},
    {&WindowSettings::focusable, false,
     [](GtkWindow* w) { gtk_window_set_accept_focus(w, FALSE); }},
    {&WindowSettings::focus, false, [](GtkWindow* w) { gtk_window_set_focus_on_map(w, FALSE); }},
    {&WindowSettings::maximized, true, [](GtkWindow* w) { gtk_window_maximize(w); }},
    {&WindowSettings::fullscreen, true, [](GtkWindow* w) { gtk_window_fullscreen(w); }},
};

// The functions that a setting takes away when it is off.
struct FunctionSwitch {
    bool WindowSettings::* setting;
    // Turning off resizing also removes maximizing, since maximizing would resize the window.
    int removed;
};
constexpr FunctionSwitch function_switches[] = {
    {&WindowSettings::resizable, GDK_FUNC_RESIZE | GDK_FUNC_MAXIMIZE},
    {&WindowSettings::maximizable, GDK_FUNC_MAXIMIZE},
    {&WindowSettings::minimizable, GDK_FUNC_MINIMIZE},
    {&WindowSettings::closable, GDK_FUNC_CLOSE},
};

// GTK writes its own functions when the window is realized; these go after them.
void on_realize(GtkWidget* widget, gpointer data) {
    // The function bits travel inside the data pointer as an int, so no memory has to outlive the
    // handler.
    const auto functions = static_cast<GdkWMFunction>(GPOINTER_TO_INT(data));
    gdk_window_set_functions(gtk_widget_get_window(widget), functions);
}

}  // namespace

GdkWMFunction wm_functions_of(const WindowSettings& settings) noexcept {
    // Every specific function, used to tell whether any setting took one away.
    constexpr int every =
        GDK_FUNC_RESIZE | GDK_FUNC_MOVE | GDK_FUNC_MINIMIZE | GDK_FUNC_MAXIMIZE | GDK_FUNC_CLOSE;
    int functions = every;
    for (const FunctionSwitch& entry : function_switches) {
        // With only minimizable false, this gives RESIZE | MOVE | MAXIMIZE | CLOSE. With only
        // resizable false, it gives MOVE | MINIMIZE | CLOSE.
        if (!(settings.*entry.setting)) functions &= ~entry.removed;
    }
    // An untouched set is reported as GDK_FUNC_ALL, which is the value apply_chrome compares
    // against to decide that nothing needs writing.
    return static_cast<GdkWMFunction>(functions == every ? GDK_FUNC_ALL : functions);
}

void apply_chrome(GtkWindow* window, const WindowSettings& settings) {
    for (const FlagCall& entry : flag_calls) {
        if (settings.*entry.setting == entry.when) entry.apply(window);
    }
    const GdkWMFunction functions = wm_functions_of(settings);
    // Windows that lose no function keep whatever functions GTK itself writes.
    if (functions != GDK_FUNC_ALL) {
        g_signal_connect_after(window, "realize", G_CALLBACK(on_realize),
                               GINT_TO_POINTER(functions));
    }
}

}  // namespace vitrail::gtk
