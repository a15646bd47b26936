#pragma once
// The desktop's network monitor (GLib's GNetworkMonitor: the system's routes, or its network
// manager where one runs). Whenever it reports the network available after a change, every web
// view whose page failed for lack of network loads that page again by itself; a page that failed
// otherwise (a refused certificate, a crash) waits for its Retry.

#include <gio/gio.h>

#include "shell/backends/gtk/gobject_ref.hpp"

namespace vitrail {
class Application;
}

namespace vitrail::gtk {

class NetworkMonitor {
public:
    // Listens from now on; `application` must outlive this.
    explicit NetworkMonitor(Application& application);
    ~NetworkMonitor();
    NetworkMonitor(const NetworkMonitor&) = delete;
    NetworkMonitor& operator=(const NetworkMonitor&) = delete;

private:
    static void on_network_changed(GNetworkMonitor*, gboolean available, gpointer self);

    Application& application_;
    ObjectRef<GNetworkMonitor> monitor_;
};

}  // namespace vitrail::gtk
