#include "shell/backends/gtk/modal_dialogs.hpp"

#include "shell/backends/gtk/gobject_ref.hpp"

namespace vitrail::gtk {
namespace {

constexpr const char* own_dialogs_key = "vitrail-own-modal-dialogs";

int depth_over(GtkWindow* dialog, GtkWindow* window) {
    int depth = 1;
    for (GtkWindow* parent = gtk_window_get_transient_for(dialog); parent != nullptr;
         parent = gtk_window_get_transient_for(parent), ++depth) {
        if (parent == window) return depth;
    }
    return 0;
}

// The innermost of the window's open modal dialogs, while one of them holds the window's grab
// (or a popup of theirs does, as an entry's completions); null when nothing holds it.
GtkWindow* holding_dialog(GtkWindow* window) {
    GtkWindowGroup* group = gtk_window_get_group(window);
    GtkWidget* grab = gtk_window_group_get_current_grab(group);
    if (grab == nullptr || gtk_widget_get_toplevel(grab) == GTK_WIDGET(window)) return nullptr;
    GtkWindow* innermost = nullptr;
    int deepest = 0;
    g_autoptr(GList) windows = gtk_window_group_list_windows(group);
    for (GList* item = windows; item != nullptr; item = item->next) {
        auto* dialog = GTK_WINDOW(item->data);
        if (!gtk_window_get_modal(dialog) || !gtk_widget_get_visible(GTK_WIDGET(dialog))) continue;
        const int depth = depth_over(dialog, window);
        if (depth > deepest) {
            deepest = depth;
            innermost = dialog;
        }
    }
    return innermost;
}

// Answered as its window manager's close button would answer it, but past any grab.
void close_dialog(GtkWindow* dialog) {
    if (GTK_IS_DIALOG(dialog)) {
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_DELETE_EVENT);
    } else {
        gtk_window_close(dialog);
    }
}

void on_dialog_hidden(GtkWidget* dialog, gpointer window);

// Closes the dialog that holds the window, and then the window again; false when none holds it.
bool close_dialog_over(GtkWindow* window) {
    GtkWindow* dialog = holding_dialog(window);
    if (dialog == nullptr) return false;
    // A second request while the dialog is still going waits for the same hide.
    const auto match = static_cast<GSignalMatchType>(G_SIGNAL_MATCH_FUNC | G_SIGNAL_MATCH_DATA);
    if (g_signal_handler_find(dialog, match, 0, 0, nullptr,
                              reinterpret_cast<gpointer>(on_dialog_hidden), window) == 0) {
        g_signal_connect(dialog, "hide", G_CALLBACK(on_dialog_hidden), share(window).release());
    }
    close_dialog(dialog);
    return true;
}

// Through the dialogs, one at a time (a dialog of a dialog goes first), then the window itself.
// GTK's own close request goes straight to its handlers, past the event handler below.
gboolean close_again(gpointer window) {
    if (!close_dialog_over(GTK_WINDOW(window))) gtk_window_close(GTK_WINDOW(window));
    g_object_unref(window);
    return G_SOURCE_REMOVE;
}

// The dialog's own code (a nested loop that ran it, say) has returned by the next turn of the
// loop, so the window's request is made again from there.
void on_dialog_hidden(GtkWidget* dialog, gpointer window) {
    g_signal_handlers_disconnect_by_func(dialog, reinterpret_cast<gpointer>(on_dialog_hidden),
                                         window);
    g_idle_add(close_again, window);  // takes over the reference
}

void on_event(GdkEvent* event, gpointer) {
    if (event->type == GDK_DELETE) {
        gpointer widget = nullptr;
        gdk_window_get_user_data(event->any.window, &widget);
        if (GTK_IS_WINDOW(widget) && g_object_get_data(G_OBJECT(widget), own_dialogs_key)) {
            close_dialog_over(GTK_WINDOW(widget));
        }
    }
    gtk_main_do_event(event);
}

}  // namespace

void own_modal_dialogs(GtkWindow* window) {
    auto group = adopt(gtk_window_group_new());  // the window holds its own reference
    gtk_window_group_add_window(group.get(), window);
    g_object_set_data(G_OBJECT(window), own_dialogs_key, GINT_TO_POINTER(1));
}

void close_windows_past_their_dialogs() { gdk_event_handler_set(on_event, nullptr, nullptr); }

}  // namespace vitrail::gtk
