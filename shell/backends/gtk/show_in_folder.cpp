/*
 * Asks the session bus's FileManager1 service to show and select a file, and falls back to opening
 * the file's folder in the default application. Every step is asynchronous. A heap ShowRequest
 * carries both URIs and the launch context as raw callback data, from g_bus_get to on_bus and then
 * to on_items_shown. Each callback takes it back into a unique_ptr, so it is freed on every path.
 */
#include "shell/backends/gtk/show_in_folder.hpp"

#include <memory>
#include <string>
#include <utility>

#include "shell/backends/gtk/gobject_ref.hpp"

namespace vitrail::gtk {
namespace {

// Serves as the bus name and, in the call below, as the interface name too.
constexpr const char* file_manager = "org.freedesktop.FileManager1";
constexpr const char* file_manager_path = "/org/freedesktop/FileManager1";

struct ShowRequest {
    std::string file_uri;
    std::string folder_uri;
    ObjectRef<GAppLaunchContext> launch;  // the window's display, for the application started
};

// No one waits for the folder to open, so a failure has only the log to go to.
void on_folder_opened(GObject*, GAsyncResult* result, gpointer) {
    g_autoptr(GError) error = nullptr;
    if (g_app_info_launch_default_for_uri_finish(result, &error) == FALSE)
        g_warning("the folder of a download cannot be opened: %s", error->message);
}

void open_folder(std::unique_ptr<ShowRequest> request) {
    g_app_info_launch_default_for_uri_async(request->folder_uri.c_str(), request->launch.get(),
                                            nullptr, on_folder_opened, nullptr);
}

void on_items_shown(GObject* bus, GAsyncResult* result, gpointer data) {
    std::unique_ptr<ShowRequest> request(static_cast<ShowRequest*>(data));
    g_autoptr(GError) error = nullptr;
    g_autoptr(GVariant) reply =
        g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error);
    // A reply means the file manager took the call, and the request is freed on return.
    if (reply != nullptr) return;
    g_debug("no file manager shows the download (%s): its folder opens instead", error->message);
    open_folder(std::move(request));
}

void on_bus(GObject*, GAsyncResult* result, gpointer data) {
    std::unique_ptr<ShowRequest> request(static_cast<ShowRequest*>(data));
    g_autoptr(GError) error = nullptr;
    // adopt takes over the connection g_bus_get_finish returns; it is null on failure, with error
    // set.
    ObjectRef<GDBusConnection> bus = adopt(g_bus_get_finish(result, &error));
    if (bus == nullptr) {
        g_debug("no session bus (%s): the download's folder opens instead", error->message);
        return open_folder(std::move(request));
    }
    // In "(^ass)", "^as" turns this null-terminated array into a string array, and the empty
    // second string is the startup id.
    const char* items[] = {request->file_uri.c_str(), nullptr};
    g_dbus_connection_call(bus.get(), file_manager, file_manager_path, file_manager, "ShowItems",
                           g_variant_new("(^ass)", items, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, -1,
                           nullptr, on_items_shown, request.release());
}

}  // namespace

void show_in_folder(GFile* file, GtkWindow* window) {
    ObjectRef<GFile> folder = adopt(g_file_get_parent(file));
    if (folder == nullptr) return;  // the root itself: never a download's destination
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
    auto request = std::make_unique<ShowRequest>(ShowRequest{
        .file_uri = GCharPtr(g_file_get_uri(file)).get(),
        .folder_uri = GCharPtr(g_file_get_uri(folder.get())).get(),
        .launch = adopt(G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(display))),
    });
    // Ownership passes to on_bus, which either frees it or passes it on.
    g_bus_get(G_BUS_TYPE_SESSION, nullptr, on_bus, request.release());
}

}  // namespace vitrail::gtk
