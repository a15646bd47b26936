// The client as it ships, with one thing added from outside the shell: a bare script-message
// handler "echo" in the page's own world of the window's web view, which answers each message
// with its text. bench/roundtrip/run times the bridge's round trip against it from one page.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "runtime/process.hpp"
#include "src/start_up.hpp"

namespace {

// As bare as a handler gets and still does what every handler must: read the text, answer one.
gboolean on_echo(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                 gpointer) {
    GBytes* text = jsc_value_to_string_as_bytes(value);
    JSCValue* answer = jsc_value_new_string_from_bytes(jsc_value_get_context(value), text);
    g_bytes_unref(text);
    webkit_script_message_reply_return_value(reply, answer);
    g_object_unref(answer);
    return TRUE;
}

void find_web_view(GtkWidget* widget, gpointer found) {
    if (WEBKIT_IS_WEB_VIEW(widget)) {
        *static_cast<WebKitWebView**>(found) = WEBKIT_WEB_VIEW(widget);
    } else if (GTK_IS_CONTAINER(widget)) {
        gtk_container_forall(GTK_CONTAINER(widget), find_web_view, found);
    }
}

// Waits for the shell's window, then adds the echo to its web view before the page has run.
gboolean add_echo(gpointer) {
    WebKitWebView* view = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* window = windows; window != nullptr && view == nullptr; window = window->next) {
        find_web_view(GTK_WIDGET(window->data), static_cast<gpointer>(&view));
    }
    g_list_free(windows);
    if (view == nullptr) return G_SOURCE_CONTINUE;
    WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, "echo",
                                                                           nullptr);
    g_signal_connect(manager, "script-message-with-reply-received::echo", G_CALLBACK(on_echo),
                     nullptr);
    return G_SOURCE_REMOVE;
}

void application_main() { lumi::run_application(); }

}  // namespace

int main(int argc, char** argv) {
    g_timeout_add(10, add_echo, nullptr);
    const lumi::rt::MainEntryClosure closure{&application_main};
    return static_cast<int>(
        lumi::rt::runtime_start(closure, argc, argv, lumi::rt::default_signal_mode));
}
