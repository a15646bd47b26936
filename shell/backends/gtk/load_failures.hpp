#pragma once
// A main frame's load that fails shows the application's own error page (shell/own_pages/
// error_page.hpp) instead of WebKit's, whose black text cannot be read on a dark window: for a
// host that cannot be reached or found, a time-out, a refused certificate, or any other failure.
// A load cancelled or turned into a download is no failure: nothing is shown. The error page is
// loaded under no origin of the application's, and a refused certificate is never let through:
// the data store's TLS policy has already failed the load, and the page offers no way past it.

#include <glib.h>

#include <optional>
#include <string>

#include "shell/own_pages/error_page.hpp"

namespace vitrail::gtk {

struct WebView;

// What a web view's error page shows, while it does.
struct FailedLoad {
    PageFailure failure = PageFailure::load_failed;
    std::string address{};
};

// The failure a load that ended with `error` shows, or none for a load that was cancelled,
// interrupted by a download, or taken over by a plug-in.
std::optional<PageFailure> failure_of(const GError& error) noexcept;

// Replaces what the web view shows by the error page of `failure` at `address`.
void show_error_page(WebView& web_view, PageFailure failure, std::string address);

// The network is back: a web view whose page failed for lack of network loads it again.
void load_again_with_network(WebView& web_view);

void watch_load_failures(WebView& web_view);

}  // namespace vitrail::gtk
