#include "shell/backends/gtk/window_style.hpp"

#include <string>

#include "shell/backends/gtk/colour.hpp"
#include "shell/backends/gtk/gobject_ref.hpp"

namespace vitrail::gtk {
namespace {

// A window with an alpha channel, where the screen has one; the window then paints nothing of
// its own, so whatever the page leaves transparent shows what lies behind.
void make_transparent(GtkWindow* window) {
    GdkScreen* screen = gtk_widget_get_screen(GTK_WIDGET(window));
    if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen)) {
        gtk_widget_set_visual(GTK_WIDGET(window), visual);
    }
    gtk_widget_set_app_paintable(GTK_WIDGET(window), TRUE);
}

}  // namespace

void apply_style(GtkWindow* window, const config::WindowSettings& settings) {
    if (settings.transparent) make_transparent(window);
    const std::optional<config::Color> backdrop = backdrop_of(settings);
    if (!backdrop) return;
    const std::string css =
        "window { background-color: " + css_colour_of(*backdrop) + "; background-image: none; }";
    // The style context holds its own reference to the provider.
    auto provider = adopt(gtk_css_provider_new());
    g_autoptr(GError) error = nullptr;
    if (gtk_css_provider_load_from_data(provider.get(), css.c_str(), -1, &error) == FALSE) {
        // The text is the shell's own; a refusal is the shell's fault, and no page hears of it.
        g_warning("the window's background colour cannot be set: %s", error->message);
        return;
    }
    gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window)),
                                   GTK_STYLE_PROVIDER(provider.get()),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

void apply_theme(const config::WindowSettings& settings) {
    if (!settings.theme) return;
    const gboolean dark = *settings.theme == config::Theme::dark ? TRUE : FALSE;
    g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", dark, nullptr);
}

}  // namespace vitrail::gtk
