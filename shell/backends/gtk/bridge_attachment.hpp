#pragma once
// The command bridge in one web view: the page's half of the bridge script and the relay in the
// isolated world go into every frame at document start, the script-message handler with reply
// lives in the isolated world alone, and a page's listeners, channels and resources go when its
// document is replaced or its web view goes.

namespace vitrail::gtk {

struct WebView;

// Called once, where the web view and its user content manager are made.
void attach_bridge(WebView& web_view);

// The web view's page is gone (another document committed, or the web view is going away).
void forget_page(WebView& web_view);

}  // namespace vitrail::gtk
