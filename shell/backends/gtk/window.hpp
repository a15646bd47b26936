#pragma once
// One top-level window of the shell with its web view, made from its WindowSettings. The
// window's layout is a vertical box: the web view fills it, its download bar stands right above
// it, and a menu bar can be packed above both.

#include <gtk/gtk.h>

#include <expected>
#include <memory>
#include <string>

#include "context/config/window_settings.hpp"
#include "shell/backends/gtk/downloads.hpp"
#include "shell/backends/gtk/host/gtk_menus.hpp"
#include "shell/backends/gtk/web_view.hpp"
#include "shell/modules/host/events.hpp"
#include "shell/shell.hpp"

namespace vitrail {
class Application;
}

namespace vitrail::gtk {

// What every window of the run is made with: the bridge its web view's calls go to, and the
// menus facet, which shows the application menu in it.
struct WindowWiring {
    bridge::Bridge& bridge;
    GtkMenus& menus;
};

struct Window {
    std::string label;
    Application* application = nullptr;
    host::Events* events = nullptr;  // where its window events go: the run's bridge
    GtkWindow* widget = nullptr;     // held by GTK until its "destroy"
    GtkBox* layout = nullptr;        // held by the window
    std::unique_ptr<WebView> web_view{};
    std::unique_ptr<WindowDownloads> downloads{};  // and the bar that tells of them
    bool closable = true;
    bool maximizable = true;  // as its settings say; the window manager may or may not honour it
    bool minimizable = true;
};

// Makes the window and its web view, enters both in the application's records, shows the
// window as its settings say and starts loading its first page. Fails when a window with the
// same label is open, or when the settings name a parent window that is not.
std::expected<Window*, ShellError> make_window(Application& application, const WindowWiring& wiring,
                                               const config::WindowSettings& settings);

}  // namespace vitrail::gtk
