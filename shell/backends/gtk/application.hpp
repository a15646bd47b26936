#pragma once
// The shell's application while the GTK backend runs it: the context it was handed, the web
// contexts its web views share, and every open window and web view by label. It is made once,
// when the run starts, and lives until the process ends; the context is never torn down. The
// bridge and the facets are the run's (shell_run.hpp): a record is handed what it needs of them
// when it is made.
//
// Everything here belongs to the main thread, the thread of the event loop. The records of
// windows and web views stay where they are while they live, so code that reaches one from a
// GTK object (gtk::web_view_of) may keep the pointer until the window's "destroy".

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "context/application_context.hpp"
#include "shell/backends/gtk/web_profiles.hpp"
#include "shell/backends/gtk/window.hpp"
#include "shell/shell.hpp"

namespace vitrail {

class Application {
public:
    explicit Application(lumi::context::ApplicationContext context_) noexcept;
    ~Application();

    lumi::context::ApplicationContext context;
    gtk::WebProfiles profiles{};
    std::map<std::string, std::unique_ptr<gtk::Window>, std::less<>> windows{};
    // The labels of the open windows, in the order they were made.
    std::vector<std::string> window_order{};
    // Each web view belongs to its window; this is the index by the web view's own label.
    std::map<std::string, gtk::WebView*, std::less<>> web_views{};
    // Why making the configured windows failed, for the run to return.
    std::optional<ShellError> setup_error{};
    // What the process ends with once the event loop has ended.
    int exit_code = 0;
};

namespace gtk {

// The open window or web view with that label, or null.
Window* window_labelled(Application& application, std::string_view label) noexcept;
WebView* web_view_labelled(Application& application, std::string_view label) noexcept;

// A window has gone: its records are dropped, and the loop ends with the last one.
void forget_window(Application& application, const std::string& label);

}  // namespace gtk
}  // namespace vitrail
