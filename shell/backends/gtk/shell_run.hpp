#pragma once
// One run of the shell on GTK, beside the application's records: the delivery of events to the
// web views' frames, the host's facets, the bridge over them, the desktop's events, the network
// monitor and the channels' timer. Each is made from the ones before it, in that order, so the
// bridge exists before the first web view and the desktop's events go to it from the start. Made
// once, when the run starts, and kept until the process ends.

#include <gtk/gtk.h>

#include <expected>
#include <memory>

#include "shell/backends/gtk/desktop_events.hpp"
#include "shell/backends/gtk/host_facets.hpp"
#include "shell/backends/gtk/network_monitor.hpp"
#include "shell/backends/gtk/web_view_bridge.hpp"
#include "shell/bridge/bridge.hpp"
#include "shell/shell.hpp"

namespace vitrail::gtk {

class ShellRun {
public:
    // The run with a fresh invoke key; an error when the system's random source cannot be read.
    static std::expected<std::unique_ptr<ShellRun>, ShellError> make(Application& application);

    ShellRun(Application& application, bridge::InvokeKey invoke_key);
    ~ShellRun();
    ShellRun(const ShellRun&) = delete;
    ShellRun& operator=(const ShellRun&) = delete;

    // The loop's ready event: makes every window configured for creation, then lets the asset
    // source prepare itself. When a window cannot be made, the error is kept in the application,
    // the loop ends, and the asset source is left alone.
    void on_loop_ready();

private:
    Application& application_;
    WebViewDelivery delivery_;
    std::unique_ptr<HostFacets> facets_;  // made by the bridge, as it is made
    bridge::Bridge bridge_;
    DesktopEvents desktop_;
    NetworkMonitor network_;
    guint channel_timer_;
};

}  // namespace vitrail::gtk
