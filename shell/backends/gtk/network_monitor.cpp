/*
 * Holds its own reference to the default network monitor. On each report that the network is
 * available, every web view of the application loads its failed page again.
 */
#include "shell/backends/gtk/network_monitor.hpp"

#include "shell/backends/gtk/application.hpp"
#include "shell/backends/gtk/load_failures.hpp"

namespace vitrail::gtk {

NetworkMonitor::NetworkMonitor(Application& application)
    : application_(application), monitor_(share(g_network_monitor_get_default())) {
    g_signal_connect(monitor_.get(), "network-changed", G_CALLBACK(on_network_changed), this);
}

// The default monitor is shared and can outlive this object, so its handler must not keep calling
// into a destroyed one.
NetworkMonitor::~NetworkMonitor() { g_signal_handlers_disconnect_by_data(monitor_.get(), this); }

void NetworkMonitor::on_network_changed(GNetworkMonitor*, gboolean available, gpointer self) {
    // A change that leaves the network unavailable does nothing.
    if (available == FALSE) return;
    for (const auto& [label, web_view] :
         static_cast<NetworkMonitor*>(self)->application_.web_views) {
        load_again_with_network(*web_view);
    }
}

}  // namespace vitrail::gtk
