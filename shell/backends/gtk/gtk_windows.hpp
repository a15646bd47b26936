#pragma once
// The window and web-view modules' view of the GTK backend: the application's windows and web
// views, GDK's monitors and pointer, in physical pixels (GTK's logical pixels times the window's
// or monitor's scale factor).

#include "shell/modules/host/windows.hpp"

namespace vitrail {
class Application;
}

namespace vitrail::gtk {

struct Window;

class GtkWindows final : public host::Windows {
public:
    explicit GtkWindows(Application& application) : application_(application) {}

    std::vector<std::string> window_labels() override;
    std::optional<host::WindowInfo> window(std::string_view label) override;
    std::vector<host::WebViewInfo> webviews() override;
    std::vector<host::MonitorInfo> monitors() override;
    std::optional<host::PhysicalPosition> cursor_position() override;
    void toggle_maximize(std::string_view window_label) override;
    void toggle_devtools(std::string_view webview_label) override;

private:
    Application& application_;
};

// The window as the window module reads it, now.
host::WindowInfo window_info(const Window& window);

// The theme variant that GTK draws with: dark when the program prefers it or the theme's own
// name says so ("Adwaita-dark").
host::Theme desktop_theme();

// The default display's monitors.
std::vector<host::MonitorInfo> display_monitors();

}  // namespace vitrail::gtk
