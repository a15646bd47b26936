#pragma once
// One top-level window of the shell with its web view, made from its WindowSettings. The
// window's layout is a vertical box: the web view fills it, and a menu bar can be packed above.

#include <gtk/gtk.h>

#include <expected>
#include <memory>
#include <string>

#include "context/config/window_settings.hpp"
#include "shell/backends/gtk/web_view.hpp"
#include "shell/shell.hpp"

namespace vitrail {
class Application;
}

namespace vitrail::gtk {

struct Window {
    std::string label;
    Application* application = nullptr;
    GtkWindow* widget = nullptr;  // held by GTK until its "destroy"
    GtkBox* layout = nullptr;     // held by the window
    std::unique_ptr<WebView> web_view{};
    bool closable = true;
    bool maximizable = true;  // as its settings say; the window manager may or may not honour it
    bool minimizable = true;
};

// Makes the window and its web view, enters both in the application's records, shows the
// window as its settings say and starts loading its first page. Fails when a window with the
// same label is open, or when the settings name a parent window that is not.
std::expected<Window*, ShellError> make_window(Application& application,
                                               const config::WindowSettings& settings);

}  // namespace vitrail::gtk
