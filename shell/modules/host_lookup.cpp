/*
 * Resolves the window or web view that a command names, falling back to the caller's own, and
 * shapes the errors for labels that name nothing. label_argument reads the optional argument.
 * named_window asks the facet for that one window, while named_webview goes through
 * webview_labelled, which scans the whole web-view list.
 */
#include "shell/modules/host_lookup.hpp"

#include <algorithm>

#include "shell/modules/arguments.hpp"
#include "support/text/quoted.hpp"

namespace vitrail::modules {
namespace {

// The argument "label", or `own` when it is left out.
std::expected<std::string, std::string> label_argument(const Call& call, std::string_view own) {
    // Only a label that is left out falls back to `own`. A label sent as an empty text is looked
    // up as it stands.
    ArgumentReader in(call.args);
    std::optional<std::string> label = in.optional_text("label");
    if (in.error()) return in.failure();
    return label.value_or(std::string(own));
}

}  // namespace

std::string no_window_labelled(std::string_view label) {
    return message("No window is labelled ", lumi::text::quoted(label));
}

std::optional<host::WebViewInfo> webview_labelled(host::Windows& windows, std::string_view label) {
    auto webviews = windows.webviews();
    // Compares each view's label with `label` by projection, and the first match in creation order
    // wins.
    const auto found = std::ranges::find(webviews, label, &host::WebViewInfo::label);
    if (found == webviews.end()) return std::nullopt;
    return std::move(*found);
}

std::expected<host::WindowInfo, std::string> named_window(host::Windows& windows,
                                                          const Call& call) {
    auto label = label_argument(call, call.caller.window_label);
    if (!label) return std::unexpected(std::move(label.error()));
    auto window = windows.window(*label);
    // The message quotes the resolved label, so a call without one names the caller's own window.
    if (!window) return std::unexpected(no_window_labelled(*label));
    return std::move(*window);
}

std::expected<host::WebViewInfo, std::string> named_webview(host::Windows& windows,
                                                            const Call& call) {
    auto label = label_argument(call, call.caller.webview_label);
    if (!label) return std::unexpected(std::move(label.error()));
    auto webview = webview_labelled(windows, *label);
    if (!webview)
        return std::unexpected(message("No web view is labelled ", lumi::text::quoted(*label)));
    return std::move(*webview);
}

}  // namespace vitrail::modules
