/*
 * Builds one top-level GTK window from its settings and enters it in the application's records.
 * make_window checks that the label is free and that any named parent is open, then lets
 * build_window make the window, its vertical layout, its web view, its downloads and its signal
 * handlers. It then records the web view and the window under their labels, appends the label to
 * window_order, tells the menus, starts the first load and shows the window. The Window is owned
 * through a unique_ptr in application.windows, and its GTK handlers hold its raw address as their
 * data.
 */
#include "shell/backends/gtk/window.hpp"

#include <utility>

#include "shell/backends/gtk/application.hpp"
#include "shell/backends/gtk/host/pixbuf.hpp"
#include "shell/backends/gtk/modal_dialogs.hpp"
#include "shell/backends/gtk/web_profiles.hpp"
#include "shell/backends/gtk/window_chrome.hpp"
#include "shell/backends/gtk/window_events.hpp"
#include "shell/backends/gtk/window_geometry.hpp"
#include "shell/backends/gtk/window_style.hpp"
#include "shell/backends/gtk/zoom_hotkeys.hpp"

namespace vitrail::gtk {
namespace {

// Every creation failure has the window_creation kind and names the window by its label, as in
// "the window 'main' cannot be made: its parent 'root' is not open".
ShellError window_error(const config::WindowSettings& settings, const std::string& why) {
    return ShellError{ShellErrorKind::window_creation,
                      "the window '" + settings.label + "' cannot be made: " + why};
}

// A window whose settings make it not closable ignores the window manager's close request.
gboolean on_delete_event(GtkWidget*, GdkEvent*, gpointer data) {
    // Returning TRUE stops GTK's default handler, so the window stays. FALSE lets GTK destroy it.
    // The close-requested event was already sent by the handler that connect_window_events
    // connected earlier.
    return static_cast<const Window*>(data)->closable ? FALSE : TRUE;
}

// Runs when GTK destroys the widget, while the Window is still held by application.windows. It
// passes the label to forget_window.
void on_destroy(GtkWidget*, gpointer data) {
    auto* window = static_cast<Window*>(data);
    forget_window(*window->application, window->label);
}

// The layout and its children are shown even for a hidden window, so they are ready whenever the
// window itself is shown. Present also raises and focuses the window; gtk_widget_show only maps
// it.
void show(const Window& window, const config::WindowSettings& settings) {
    gtk_widget_show_all(GTK_WIDGET(window.layout));
    if (!settings.visible) return;
    if (settings.focus) {
        gtk_window_present(window.widget);
    } else {
        gtk_widget_show(GTK_WIDGET(window.widget));
    }
}

// The window, its layout and its web view, before any of it is shown.
std::unique_ptr<Window> build_window(Application& application, const WindowWiring& wiring,
                                     GtkWindow* parent, const config::WindowSettings& settings) {
    // The pointer to the Window keeps its address through the later move into application.windows,
    // which is what the signal handlers below rely on.
    auto window = std::make_unique<Window>(Window{
        .label = settings.label,
        .application = &application,
        .events = &wiring.bridge.events(),
        .widget = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
        .layout = GTK_BOX(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0)),
        .closable = settings.closable,
        .maximizable = settings.maximizable,
        .minimizable = settings.minimizable,
    });
    GtkWindow* widget = window->widget;
    gtk_window_set_title(widget, settings.title.c_str());
    if (parent != nullptr) gtk_window_set_transient_for(widget, parent);
    own_modal_dialogs(widget);
    // The icon is set only when the context has an image and pixbuf_of_rgba turns it into a
    // pixbuf; otherwise GTK's default icon stays.
    if (const auto& image = application.context.window_icon) {
        if (auto icon = pixbuf_of_rgba(image->pixels(), image->width, image->height)) {
            gtk_window_set_icon(widget, icon.get());
        }
    }
    apply_style(widget, settings);
    // This setting applies to the whole program, not just this window.
    apply_theme(settings);
    apply_geometry(widget, settings);
    apply_chrome(widget, settings);
    gtk_container_add(GTK_CONTAINER(widget), GTK_WIDGET(window->layout));

    window->web_view =
        make_web_view(*window, web_context_for(application, settings), settings, wiring.bridge);
    // Packed from the end, so that a menu bar packed from the start lands above it.
    gtk_box_pack_end(window->layout, GTK_WIDGET(window->web_view->widget), TRUE, TRUE, 0);
    window->downloads = std::make_unique<WindowDownloads>(widget, window->layout);
    if (settings.zoom_hotkeys_enabled) enable_zoom_hotkeys(widget, window->web_view->widget);
    // This is connected before this window's own delete-event handler, so its close-requested
    // event is emitted even when the window refuses to close.
    connect_window_events(*window);
    g_signal_connect(widget, "delete-event", G_CALLBACK(on_delete_event), window.get());
    g_signal_connect(widget, "destroy", G_CALLBACK(on_destroy), window.get());
    return window;
}

}  // namespace

std::expected<Window*, ShellError> make_window(Application& application, const WindowWiring& wiring,
                                               const config::WindowSettings& settings) {
    // Both records are checked because the window and its web view are each entered under a label
    // below, and emplace would silently keep an existing entry.
    if (application.windows.contains(settings.label) ||
        application.web_views.contains(settings.label)) {
        return std::unexpected(window_error(settings, "a window with this label is open"));
    }
    GtkWindow* parent = nullptr;
    if (settings.parent) {
        const auto found = application.windows.find(*settings.parent);
        if (found == application.windows.end()) {
            return std::unexpected(
                window_error(settings, "its parent '" + *settings.parent + "' is not open"));
        }
        parent = found->second->widget;
    }

    std::unique_ptr<Window> made = build_window(application, wiring, parent, settings);
    Window* window = made.get();
    // The web view is entered under its own label, taken from the web view, not from the settings.
    application.web_views.emplace(window->web_view->label, window->web_view.get());
    application.windows.emplace(window->label, std::move(made));
    application.window_order.push_back(window->label);
    wiring.menus.window_created(window->label);
    // The first page is asked for before the window appears, so that it arrives sooner.
    load_first_address(*window->web_view);
    show(*window, settings);
    return window;
}

}  // namespace vitrail::gtk
