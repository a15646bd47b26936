#pragma once
// Finding the window or web view that a command names (by the argument "label", or the caller's
// own), with the same error texts in every module.

#include <string_view>

#include "shell/modules/arguments.hpp"
#include "shell/modules/host.hpp"
#include "shell/modules/host/windows.hpp"
#include "shell/modules/module.hpp"

namespace vitrail::modules {

// The window that the argument "label" names, the caller's own window when it is left out.
Argument<host::WindowInfo> named_window(host::Windows& windows, const Call& call);

// The web view that the argument "label" names, the caller's own web view when it is left out.
Argument<host::WebViewInfo> named_webview(host::Windows& windows, const Call& call);

// The answer that `form(windows)` makes of the host's windows facet.
template <class Form>
Answer with_windows(Host& host, Form form) {
    if (host.windows == nullptr) return std::unexpected("This shell has no windows");
    return form(*host.windows);
}

// The answer that `form(windows, window)` makes of the window that the call names.
template <class Form>
Answer with_named_window(Host& host, const Call& call, Form form) {
    return with_windows(host, [&](host::Windows& windows) -> Answer {
        auto window = named_window(windows, call);
        if (!window) return std::unexpected(std::move(window.error()));
        return form(windows, *window);
    });
}

// The answer that `form(windows, webview)` makes of the web view that the call names.
template <class Form>
Answer with_named_webview(Host& host, const Call& call, Form form) {
    return with_windows(host, [&](host::Windows& windows) -> Answer {
        auto webview = named_webview(windows, call);
        if (!webview) return std::unexpected(std::move(webview.error()));
        return form(windows, *webview);
    });
}

}  // namespace vitrail::modules
