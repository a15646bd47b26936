#pragma once
// Finding the window or web view that a command names (by the argument "label", or the caller's
// own), with the same error texts in every module. The module needs the windows facet
// (Needs::windows), so the host has one.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "shell/modules/host/facets.hpp"
#include "shell/modules/host/windows.hpp"
#include "shell/modules/module.hpp"

namespace vitrail::modules {

// "No window is labelled "x"": the answer for a label that names no window.
std::string no_window_labelled(std::string_view label);

// The web view labelled `label`, if there is one.
std::optional<host::WebViewInfo> webview_labelled(host::Windows& windows, std::string_view label);

// The window that the argument "label" names, the caller's own window when it is left out.
std::expected<host::WindowInfo, std::string> named_window(host::Windows& windows, const Call& call);

// The web view that the argument "label" names, the caller's own web view when it is left out.
std::expected<host::WebViewInfo, std::string> named_webview(host::Windows& windows,
                                                            const Call& call);

// The answer that `form(windows, window)` makes of the window that the call names.
template <class Form>
Answer with_named_window(host::Facets& host, const Call& call, Form form) {
    auto window = named_window(*host.windows, call);
    if (!window) return std::unexpected(std::move(window.error()));
    return form(*host.windows, *window);
}

// The answer that `form(windows, webview)` makes of the web view that the call names.
template <class Form>
Answer with_named_webview(host::Facets& host, const Call& call, Form form) {
    auto webview = named_webview(*host.windows, call);
    if (!webview) return std::unexpected(std::move(webview.error()));
    return form(*host.windows, *webview);
}

}  // namespace vitrail::modules
