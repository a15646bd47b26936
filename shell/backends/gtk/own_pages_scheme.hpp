#pragma once
// The application's own pages under lumidraft://localhost/, answered from the context's asset
// source. The scheme is secure (own pages are a secure context and may load from https
// without mixed-content blocks), local (no remote page may load or navigate to them) and
// CORS-enabled.

#include <webkit2/webkit2.h>

#include "shell/own_pages/asset_path.hpp"

namespace vitrail {
class Application;
}

namespace vitrail::gtk {

// Registers the scheme and its handler on `context`. Each request is answered on a worker
// thread, several at a time, with what serve_embedded_asset gives; the answer goes back to
// WebKit on the main thread.
void register_own_pages_scheme(WebKitWebContext* context, const Application& application);

}  // namespace vitrail::gtk
