/*
 * Builds the application record around the context it is handed, finds windows and web views by
 * label, and drops the records of a window that has gone, ending the event loop once no window is
 * left.
 */
#include "shell/backends/gtk/application.hpp"

#include <gtk/gtk.h>

#include <vector>

#include "shell/backends/gtk/web_view_bridge.hpp"

namespace vitrail {

Application::Application(lumi::context::ApplicationContext context_) noexcept
    : context(std::move(context_)) {}

Application::~Application() = default;

}  // namespace vitrail

namespace vitrail::gtk {

Window* window_labelled(Application& application, std::string_view label) noexcept {
    const auto found = application.windows.find(label);
    return found == application.windows.end() ? nullptr : found->second.get();
}

WebView* web_view_labelled(Application& application, std::string_view label) noexcept {
    const auto found = application.web_views.find(label);
    return found == application.web_views.end() ? nullptr : found->second;
}

// The web view lives inside its window's record, so it is unlinked and removed from the index
// before the window's entry, its owner, is erased.
void forget_window(Application& application, const std::string& label) {
    const auto found = application.windows.find(label);
    if (found == application.windows.end()) return;
    WebView& web_view = *found->second->web_view;
    unlink_record(web_view);
    forget_page(web_view);
    application.web_views.erase(web_view.label);
    std::erase(application.window_order, label);
    application.windows.erase(found);
    if (application.windows.empty()) gtk_main_quit();
}

}  // namespace vitrail::gtk
