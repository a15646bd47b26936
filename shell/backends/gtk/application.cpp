#include "shell/backends/gtk/application.hpp"

#include <gtk/gtk.h>

namespace vitrail::gtk {

void on_loop_ready(Application& application) {
    for (const config::WindowSettings& settings : application.context.configuration.app.windows) {
        if (!settings.create) continue;
        auto window = make_window(application, settings);
        if (!window) {
            application.setup_error = std::move(window.error());
            gtk_main_quit();
            return;
        }
    }
    application.context.asset_source->prepare_assets(application);
}

void forget_window(Application& application, const std::string& label) {
    const auto found = application.windows.find(label);
    if (found == application.windows.end()) return;
    WebView& web_view = *found->second->web_view;
    unlink_record(web_view);
    application.web_views.erase(web_view.label);
    application.windows.erase(found);
    if (application.windows.empty()) gtk_main_quit();
}

}  // namespace vitrail::gtk
