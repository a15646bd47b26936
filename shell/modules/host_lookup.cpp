#include "shell/modules/host_lookup.hpp"

#include <algorithm>
#include <string>

#include "support/text/quoted.hpp"

namespace vitrail::modules {
namespace {

std::string not_found(std::string_view what, std::string_view label) {
    return "No " + std::string(what) + " is labelled " + lumi::text::quoted(label);
}

}  // namespace

Argument<host::WindowInfo> named_window(host::Windows& windows, const Call& call) {
    auto label = string_argument_or(call.args, "label", call.caller.window_label);
    if (!label) return std::unexpected(std::move(label.error()));
    auto window = windows.window(*label);
    if (!window) return std::unexpected(not_found("window", *label));
    return std::move(*window);
}

Argument<host::WebViewInfo> named_webview(host::Windows& windows, const Call& call) {
    auto label = string_argument_or(call.args, "label", call.caller.webview_label);
    if (!label) return std::unexpected(std::move(label.error()));
    auto webviews = windows.webviews();
    const auto found = std::find_if(webviews.begin(), webviews.end(),
                                    [&](const host::WebViewInfo& w) { return w.label == *label; });
    if (found == webviews.end()) return std::unexpected(not_found("web view", *label));
    return std::move(*found);
}

}  // namespace vitrail::modules
