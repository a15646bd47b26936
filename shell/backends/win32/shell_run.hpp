#pragma once
// One run of the shell on Windows, beside the application's records: the delivery of events to
// the web views' frames, the host's facets, the bridge over them, the desktop's events and the
// channels' timer. Each is made from the ones before it, in that order, so the bridge exists
// before the first web view. Made once, when the run starts, and kept until the process ends.

#include <expected>
#include <memory>

#include "shell/backends/win32/desktop_events.hpp"
#include "shell/backends/win32/host_facets.hpp"
#include "shell/backends/win32/web_view_bridge.hpp"
#include "shell/bridge/bridge.hpp"
#include "shell/shell.hpp"

namespace vitrail::win32 {

class ShellRun {
public:
    // The run with a fresh invoke key; an error when the system's random source cannot be read.
    // After start_loop_tasks.
    static std::expected<std::unique_ptr<ShellRun>, ShellError> make(Application& application);

    ShellRun(Application& application, bridge::InvokeKey invoke_key);
    ShellRun(const ShellRun&) = delete;
    ShellRun& operator=(const ShellRun&) = delete;

    // The loop's first task: makes every window configured for creation, then lets the asset
    // source prepare itself (create_configured_windows).
    void create_windows();

    // The menus, whose shortcuts the loop translates, and the tray, whose icons go as the
    // application ends.
    Win32Menus& menus() noexcept { return facets_->menus(); }
    Win32Tray& tray() noexcept { return facets_->tray(); }

private:
    Application& application_;
    WebViewDelivery delivery_;
    std::unique_ptr<HostFacets> facets_;  // made by the bridge, as it is made
    bridge::Bridge bridge_;
    DesktopEvents desktop_;
};

}  // namespace vitrail::win32
