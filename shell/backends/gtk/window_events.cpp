/*
 * Turns a window's GTK signals into window events sent to its label through host::Events. One
 * heap-allocated Reported per window is shared by all five handlers. It is attached to the GTK
 * window as object data, and GLib deletes it through the destroy notify. The configure and
 * scale-factor handlers look the window up by label on each signal and send nothing once no window
 * is found. Focus, blur and close-request events carry no payload.
 */
#include "shell/backends/gtk/window_events.hpp"

#include <optional>
#include <string>

#include "shell/backends/gtk/application.hpp"
#include "shell/backends/gtk/gtk_windows.hpp"
#include "shell/modules/event/window_events.hpp"

namespace vitrail::gtk {
namespace {

namespace events = modules::window_events;

// What the window's listeners were last told, so that a configure event that changes neither
// (a restack, say) tells them nothing. It lives as long as the GTK window.
struct Reported {
    Application* application;
    host::Events* events;
    // A copy of the label, so the handlers never hold a pointer to the Window itself.
    std::string label;
    // Empty at first, so the first configure event always reports both the size and the position.
    std::optional<host::PhysicalSize> size{};
    std::optional<host::PhysicalPosition> position{};
};

void emit(const Reported& reported, std::string_view event, const nlohmann::json& payload) {
    reported.events->emit_to(reported.label, event, payload);
}

// The window as its listeners would read it now; the record is gone once the window is.
std::optional<host::WindowInfo> current(const Reported& reported) {
    // Null when no window is recorded under this label.
    const Window* window = window_labelled(*reported.application, reported.label);
    if (window == nullptr) return std::nullopt;
    return window_info(*window);
}

gboolean on_configure(GtkWidget*, GdkEvent*, gpointer data) {
    auto& reported = *static_cast<Reported*>(data);
    const auto window = current(reported);
    if (!window) return FALSE;
    // An empty optional or a changed value both differ. Going from 800×600 to 800×601 emits
    // resized, while a restack with the same size and position emits nothing.
    if (reported.size != window->inner_size) {
        reported.size = window->inner_size;
        emit(reported, events::resized, events::resized_payload(window->inner_size));
    }
    if (reported.position != window->outer_position) {
        reported.position = window->outer_position;
        emit(reported, events::moved, events::moved_payload(window->outer_position));
    }
    // FALSE lets later handlers and GTK's own handling run as usual.
    return FALSE;
}

gboolean on_focus_in(GtkWidget*, GdkEvent*, gpointer data) {
    emit(*static_cast<Reported*>(data), events::focused, nullptr);
    return FALSE;
}

gboolean on_focus_out(GtkWidget*, GdkEvent*, gpointer data) {
    emit(*static_cast<Reported*>(data), events::blurred, nullptr);
    return FALSE;
}

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
    emit(*static_cast<Reported*>(data), events::close_requested, nullptr);
    // FALSE passes the request on to the window's own delete-event handler, which decides whether
    // the window closes.
    return FALSE;
}

// A property notification, so it fires only when GTK's scale factor actually changes. The payload
// pairs the new factor with the inner size.
void on_scale_factor(GObject*, GParamSpec*, gpointer data) {
    const auto& reported = *static_cast<Reported*>(data);
    if (const auto window = current(reported)) {
        emit(reported, events::scale_factor_changed,
             events::scale_factor_changed_payload(window->scale_factor, window->inner_size));
    }
}

}  // namespace

void connect_window_events(Window& window) {
    // Ownership passes to the widget through set_data_full, whose notify deletes the record.
    // Setting the same key again on a widget frees the previous record.
    auto* reported = new Reported{window.application, window.events, window.label};
    g_object_set_data_full(G_OBJECT(window.widget), "vitrail-window-events", reported,
                           [](gpointer data) { delete static_cast<Reported*>(data); });
    g_signal_connect(window.widget, "configure-event", G_CALLBACK(on_configure), reported);
    g_signal_connect(window.widget, "focus-in-event", G_CALLBACK(on_focus_in), reported);
    g_signal_connect(window.widget, "focus-out-event", G_CALLBACK(on_focus_out), reported);
    g_signal_connect(window.widget, "delete-event", G_CALLBACK(on_delete), reported);
    g_signal_connect(window.widget, "notify::scale-factor", G_CALLBACK(on_scale_factor), reported);
}

}  // namespace vitrail::gtk
