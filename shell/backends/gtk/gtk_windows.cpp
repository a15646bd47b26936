/*
 * Answers the window and web-view modules' questions about the GTK backend by reading GTK and GDK
 * state at the moment of each call, and turns logical pixels into physical ones by multiplying by
 * the widget's or monitor's integer scale factor. Each GtkWindows method first checks that it runs
 * on the main thread, then looks up windows and web views by label in the Application and returns
 * a fresh snapshot. window_info gathers placement through placement_of, which uses GTK's own
 * position and size while no GDK window exists. The two toggles act on the labelled window or web
 * view and do nothing when the label names none.
 */
#include "shell/backends/gtk/gtk_windows.hpp"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif

#include <algorithm>

#include "shell/backends/gtk/application.hpp"
#include "shell/backends/gtk/gobject_ref.hpp"
#include "shell/main_thread.hpp"

namespace vitrail::gtk {
namespace {

using host::PhysicalPosition;
using host::PhysicalSize;

// Negative coordinates keep their sign: at scale 2, the logical point (10, -5) becomes (20, -10).
PhysicalPosition physical_position(int x, int y, int scale) { return {x * scale, y * scale}; }

// Negative extents are clamped to 0 before scaling, so the unsigned result cannot wrap: width -3
// at scale 2 gives 0, width 100 gives 200.
PhysicalSize physical_size(int width, int height, int scale) {
    return {static_cast<std::uint32_t>(std::max(width, 0) * scale),
            static_cast<std::uint32_t>(std::max(height, 0) * scale)};
}

// Before the window is realized there is no GDK window to ask; GTK's own idea of its place and
// size stands in, without a frame.
struct Placement {
    PhysicalPosition inner_position;
    PhysicalPosition outer_position;
    PhysicalSize inner_size;
    PhysicalSize outer_size;
    // Only gdk_window_get_state reports this, so it stays empty (not fullscreen, minimized,
    // maximized or above) until a GDK window exists.
    GdkWindowState state = GdkWindowState(0);
};

// Inner size is always GTK's window size; positions and the outer size come either from GTK alone
// or from the GDK window once it is realized.
Placement placement_of(GtkWindow* widget, int scale) {
    int width = 0, height = 0, x = 0, y = 0;
    gtk_window_get_size(widget, &width, &height);
    Placement placement;
    placement.inner_size = physical_size(width, height, scale);
    GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(widget));
    if (surface == nullptr) {
        gtk_window_get_position(widget, &x, &y);
        placement.inner_position = placement.outer_position = physical_position(x, y, scale);
        placement.outer_size = placement.inner_size;
        return placement;
    }
    // The origin is the content's top-left in root coordinates; the frame extents below also cover
    // the window manager's decorations, which is what makes the outer values differ from the inner
    // ones.
    gdk_window_get_origin(surface, &x, &y);
    placement.inner_position = physical_position(x, y, scale);
    GdkRectangle frame{};
    gdk_window_get_frame_extents(surface, &frame);
    placement.outer_position = physical_position(frame.x, frame.y, scale);
    placement.outer_size = physical_size(frame.width, frame.height, scale);
    placement.state = gdk_window_get_state(surface);
    return placement;
}

// Position is the web view's top-left within its toplevel, so content above it, such as a menu
// bar, moves it down; when GTK cannot translate the coordinates it reads as (0, 0).
// devtools_enabled reflects the developer-extras setting, not whether the inspector is open.
host::WebViewInfo webview_info(const WebView& web_view) {
    GtkWidget* widget = GTK_WIDGET(web_view.widget);
    GtkWidget* toplevel = GTK_WIDGET(web_view.window->widget);
    const int scale = gtk_widget_get_scale_factor(widget);
    int x = 0, y = 0;
    if (gtk_widget_translate_coordinates(widget, toplevel, 0, 0, &x, &y) == FALSE) x = y = 0;
    WebKitSettings* settings = webkit_web_view_get_settings(web_view.widget);
    return host::WebViewInfo{
        .label = web_view.label,
        .window_label = web_view.window->label,
        .position = physical_position(x, y, scale),
        .size = physical_size(gtk_widget_get_allocated_width(widget),
                              gtk_widget_get_allocated_height(widget), scale),
        .devtools_enabled = webkit_settings_get_enable_developer_extras(settings) != FALSE,
    };
}

// Geometry and work area are scaled by the monitor's own factor, not by any window's; the name is
// GDK's model string and is absent when GDK has none.
host::MonitorInfo monitor_info(GdkMonitor* monitor) {
    const int scale = gdk_monitor_get_scale_factor(monitor);
    GdkRectangle area{}, work_area{};
    gdk_monitor_get_geometry(monitor, &area);
    gdk_monitor_get_workarea(monitor, &work_area);
    const char* model = gdk_monitor_get_model(monitor);
    return host::MonitorInfo{
        .name = model == nullptr ? std::nullopt : std::optional<std::string>(model),
        .position = physical_position(area.x, area.y, scale),
        .size = physical_size(area.width, area.height, scale),
        .work_area_position = physical_position(work_area.x, work_area.y, scale),
        .work_area_size = physical_size(work_area.width, work_area.height, scale),
        .scale_factor = static_cast<double>(scale),
        .is_primary = gdk_monitor_is_primary(monitor) != FALSE,
    };
}

// Wayland gives clients no global pointer position: GDK's answer there is not a place on
// the screen.
bool display_tells_the_pointer(GdkDisplay* display) {
#ifdef GDK_WINDOWING_WAYLAND
    // On Wayland this is false even with a display, so cursor_position answers nothing rather than
    // a position that is not on the screen.
    if (GDK_IS_WAYLAND_DISPLAY(display)) return false;
#endif
    // A null display means there is no default display to ask.
    return display != nullptr;
}

}  // namespace

// Maximizable, minimizable and closable are read from the Window record rather than from GTK, and
// the theme is worked out anew on each call.
host::WindowInfo window_info(const Window& window) {
    GtkWindow* widget = window.widget;
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(widget));
    const Placement placement = placement_of(widget, scale);
    // Tests one bit of the GDK state; before the window is realized that state is 0, so all four
    // flags read false.
    const auto in_state = [&](GdkWindowState flag) { return (placement.state & flag) != 0; };
    // A window whose title was never set gives null, reported as the empty string.
    const char* title = gtk_window_get_title(widget);
    return host::WindowInfo{
        .label = window.label,
        .title = title == nullptr ? "" : title,
        .scale_factor = static_cast<double>(scale),
        .inner_position = placement.inner_position,
        .outer_position = placement.outer_position,
        .inner_size = placement.inner_size,
        .outer_size = placement.outer_size,
        .is_fullscreen = in_state(GDK_WINDOW_STATE_FULLSCREEN),
        .is_minimized = in_state(GDK_WINDOW_STATE_ICONIFIED),
        .is_maximized = in_state(GDK_WINDOW_STATE_MAXIMIZED),
        .is_focused = gtk_window_is_active(widget) != FALSE,
        .is_decorated = gtk_window_get_decorated(widget) != FALSE,
        .is_resizable = gtk_window_get_resizable(widget) != FALSE,
        .is_maximizable = window.maximizable,
        .is_minimizable = window.minimizable,
        .is_closable = window.closable,
        .is_visible = gtk_widget_get_visible(GTK_WIDGET(widget)) != FALSE,
        .is_enabled = gtk_widget_get_sensitive(GTK_WIDGET(widget)) != FALSE,
        .is_always_on_top = in_state(GDK_WINDOW_STATE_ABOVE),
        .theme = desktop_theme(),
    };
}

// Dark when the program's prefer-dark setting is on or the theme's name ends in "-dark":
// "Adwaita-dark" gives dark, "Adwaita" gives light unless dark is preferred. g_object_get hands
// back a copy of the name, which GCharPtr frees; a null name counts as not dark.
host::Theme desktop_theme() {
    gboolean prefers_dark = FALSE;
    gchar* theme_name = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &prefers_dark,
                 "gtk-theme-name", &theme_name, nullptr);
    const GCharPtr name(theme_name);
    const bool dark_name = name && g_str_has_suffix(name.get(), "-dark");
    return prefers_dark || dark_name ? host::Theme::dark : host::Theme::light;
}

// Gives an empty list without a default display, skips any index for which GDK returns no monitor,
// and keeps GDK's monitor order.
std::vector<host::MonitorInfo> display_monitors() {
    std::vector<host::MonitorInfo> monitors;
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) return monitors;
    const int count = gdk_display_get_n_monitors(display);
    for (int i = 0; i < count; ++i) {
        if (GdkMonitor* monitor = gdk_display_get_monitor(display, i)) {
            monitors.push_back(monitor_info(monitor));
        }
    }
    return monitors;
}

std::vector<std::string> GtkWindows::window_labels() {
    expect_main_thread();
    // Returned by value, so the caller's list does not change as windows come and go.
    return application_.window_order;
}

std::optional<host::WindowInfo> GtkWindows::window(std::string_view label) {
    expect_main_thread();
    const Window* window = window_labelled(application_, label);
    if (window == nullptr) return std::nullopt;
    return window_info(*window);
}

// Follows window_order, so web views come in window order; labels that no longer name a window and
// windows without a web view add nothing.
std::vector<host::WebViewInfo> GtkWindows::webviews() {
    expect_main_thread();
    std::vector<host::WebViewInfo> found;
    for (const std::string& label : application_.window_order) {
        const Window* window = window_labelled(application_, label);
        if (window != nullptr && window->web_view != nullptr) {
            found.push_back(webview_info(*window->web_view));
        }
    }
    return found;
}

std::vector<host::MonitorInfo> GtkWindows::monitors() {
    expect_main_thread();
    return display_monitors();
}

// Reads the default seat's pointer in logical root coordinates and scales by the monitor under it,
// or by 1 where no monitor is: a pointer at (500, 300) on a scale-2 monitor gives (1000, 600).
std::optional<host::PhysicalPosition> GtkWindows::cursor_position() {
    expect_main_thread();
    GdkDisplay* display = gdk_display_get_default();
    if (!display_tells_the_pointer(display)) return std::nullopt;
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    if (pointer == nullptr) return std::nullopt;
    int x = 0, y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    GdkMonitor* monitor = gdk_display_get_monitor_at_point(display, x, y);
    return physical_position(x, y, monitor == nullptr ? 1 : gdk_monitor_get_scale_factor(monitor));
}

void GtkWindows::toggle_maximize(std::string_view window_label) {
    expect_main_thread();
    const Window* window = window_labelled(application_, window_label);
    if (window == nullptr) return;
    GtkWindow* widget = window->widget;
    // The choice follows GTK's current maximized state, so two calls in a row maximize and then
    // restore.
    if (gtk_window_is_maximized(widget) != FALSE) {
        gtk_window_unmaximize(widget);
    } else {
        gtk_window_maximize(widget);
    }
}

void GtkWindows::toggle_devtools(std::string_view webview_label) {
    expect_main_thread();
    const WebView* web_view = web_view_labelled(application_, webview_label);
    if (web_view == nullptr) return;
    WebKitWebInspector* inspector = webkit_web_view_get_inspector(web_view->widget);
    // The inspector has a web view of its own only while it is open.
    if (webkit_web_inspector_get_web_view(inspector) != nullptr) {
        webkit_web_inspector_close(inspector);
    } else {
        webkit_web_inspector_show(inspector);
    }
}

}  // namespace vitrail::gtk
