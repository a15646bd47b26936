/*
 * Answers the web view commands from the windows facet: listing every web view with its window,
 * toggling developer tools, and reporting a web view's position and size. Lookups by an optional
 * "label" go through with_named_webview. Geometry is turned into JSON together with the scale
 * factor of the web view's window. The module is built with Needs{.windows = true}, and the
 * handlers use host.windows without a null check.
 */
#include "shell/modules/webview/webview_module.hpp"

#include "context/catalogue/modules/webview.hpp"
#include "shell/modules/geometry_json.hpp"
#include "shell/modules/host_lookup.hpp"
#include "shell/modules/message.hpp"
#include "shell/modules/table_module.hpp"
#include "support/text/quoted.hpp"

namespace vitrail::modules {
namespace {

using host::WebViewInfo;

// The scale factor of the web view's window.
double scale_of(host::Windows& windows, const WebViewInfo& webview) {
    const auto window = windows.window(webview.window_label);
    // A web view whose window is not found is reported at scale 1.0 instead of failing.
    return window ? window->scale_factor : 1.0;
}

// -> [{"label", "windowLabel"}]
Answer get_all_webviews(host::Facets& host, const Call&) {
    // Made an array up front, so that with no web views the answer is [] instead of the null a
    // default JSON value would give.
    nlohmann::json list = nlohmann::json::array();
    for (const WebViewInfo& webview : host.windows->webviews()) {
        list.push_back({{"label", webview.label}, {"windowLabel", webview.window_label}});
    }
    return list;
}

// {"label"?} -> null; an error where the window's settings keep developer tools off
Answer internal_toggle_devtools(host::Facets& host, const Call& call) {
    return with_named_webview(
        host, call, [](host::Windows& windows, const WebViewInfo& webview) -> Answer {
            // Refused per web view from its own settings, before the host is asked to toggle
            // anything.
            if (!webview.devtools_enabled) {
                return std::unexpected(message("Developer tools are turned off for the web view ",
                                               lumi::text::quoted(webview.label)));
            }
            windows.toggle_devtools(webview.label);
            return nullptr;
        });
}

// {"label"?} -> {"x", "y", "scaleFactor"}, within the window's client area
Answer webview_position(host::Facets& host, const Call& call) {
    return with_named_webview(
        host, call, [](host::Windows& windows, const WebViewInfo& webview) -> Answer {
            // The scale factor comes from the enclosing window, not from the web view.
            return position_json(webview.position, scale_of(windows, webview));
        });
}

// {"label"?} -> {"width", "height", "scaleFactor"}
Answer webview_size(host::Facets& host, const Call& call) {
    return with_named_webview(host, call,
                              [](host::Windows& windows, const WebViewInfo& webview) -> Answer {
                                  return size_json(webview.size, scale_of(windows, webview));
                              });
}

constexpr Command<> commands[] = {
    {"get_all_webviews", get_all_webviews},
    {"internal_toggle_devtools", internal_toggle_devtools},
    {"webview_position", webview_position},
    {"webview_size", webview_size},
};

}  // namespace

std::unique_ptr<Module> make_webview_module() {
    return std::make_unique<TableModule<>>(lumi::context::modules::webview::name, commands,
                                           Needs{.windows = true});
}

}  // namespace vitrail::modules
