/* The least a WebKitGTK program does to show a page: a 1280 by 800 window with one web view on
 * the address it is given, all defaults. The client is measured against it. With --sandbox, the
 * default web context runs its web processes in WebKit's sandbox, as the client's do; that is
 * the one default changed, and it must be changed before the first web view starts a process.
 *
 *   bare_webkit [--sandbox] ADDRESS */
#include <string.h>
#include <webkit2/webkit2.h>

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    const gboolean sandbox = argc > 1 && strcmp(argv[1], "--sandbox") == 0;
    if (argc != 2 + sandbox) return 2;
    if (sandbox) webkit_web_context_set_sandbox_enabled(webkit_web_context_get_default(), TRUE);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
    GtkWidget* view = webkit_web_view_new();
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1 + sandbox]);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
