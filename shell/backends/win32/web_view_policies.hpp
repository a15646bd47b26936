#pragma once
// What a page may not have, as on Linux: a second web view (a new window for an http or https
// address goes to the default browser, anything else is dropped), any permission, or a page
// whose server certificate failed its check.

#include <optional>
#include <string>
#include <string_view>

#include "shell/backends/win32/webview2.hpp"

namespace vitrail::win32 {

// The address a new window would show, made canonical, when it is one for the default browser
// (http or https); nothing for any other.
std::optional<std::string> browser_address_of(std::string_view address);

// Registers the three policies' handlers on the web view. The certificate policy needs
// ICoreWebView2_14; an older runtime shows its own error page and never lets the load through.
void apply_web_view_policies(ICoreWebView2* web_view);

}  // namespace vitrail::win32
