#pragma once
// What a web view does when its page asks for more than a page may have. The page never gets a
// second web view: a new window for an http or https address opens in the desktop's default
// browser, and any other is dropped. Every permission request is refused, since the
// application grants none. A web process that crashed or was killed is replaced by loading the
// page again, so the window never stays blank.

#include <string_view>

namespace vitrail::gtk {

struct WebView;

// Whether an address asked for in a new window goes to the default browser.
bool opens_in_browser(std::string_view address);

void apply_web_view_policies(WebView& web_view);

}  // namespace vitrail::gtk
