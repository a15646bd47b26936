#pragma once
// The application's own pages in a web view: a web-resource filter for the own-pages origin, so
// that no request for it ever reaches the network, and each request answered by
// serve_embedded_asset. The asset source is read on a worker of the system's thread pool,
// several requests at a time and without a lock; the event waits on its deferral, and the
// response is made and handed to the runtime back on the UI thread.

#include <optional>
#include <string>

#include "assets/asset_source.hpp"
#include "shell/backends/win32/com_ref.hpp"
#include "shell/backends/win32/webview2.hpp"

namespace vitrail::win32 {

struct OwnPages {
    const lumi::assets::AssetSource* source = nullptr;  // lives as long as the process
    std::optional<std::string> content_security_policy;
    std::string origin;  // "http://lumidraft.localhost", or its https form
};

void serve_own_pages(ICoreWebView2* web_view, ComRef<ICoreWebView2Environment> environment,
                     OwnPages pages);

}  // namespace vitrail::win32
