/*
 * ApplicationWindowShell implements WindowShell by reading the windows that an Application holds.
 */
#pragma once
// The menus' view of the application's windows (shell/backends/gtk/host/window_shell.hpp).

#include "shell/backends/gtk/host/window_shell.hpp"

namespace vitrail {
class Application;
}

namespace vitrail::gtk {

class ApplicationWindowShell final : public WindowShell {
public:
    explicit ApplicationWindowShell(Application& application) : application_(application) {}

    GtkWindow* window(std::string_view label) override;
    GtkBox* menu_box(std::string_view label) override;
    std::vector<std::string> window_labels() override;
    void run_editing_command(std::string_view label, std::string_view command) override;
    void quit() override;

private:
    // Held by reference, never owned: the application must outlive this shell.
    Application& application_;
};

}  // namespace vitrail::gtk
