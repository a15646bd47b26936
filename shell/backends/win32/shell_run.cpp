#include "shell/backends/win32/shell_run.hpp"

#include "shell/backends/win32/application.hpp"
#include "shell/backends/win32/loop_tasks.hpp"
#include "shell/backends/win32/window.hpp"
#include "shell/run_parts.hpp"

namespace vitrail::win32 {
namespace {

// Channels whose page never fetched them are closed when their time is up, even where no
// further call comes to close them.
void close_expired_channels(void* bridge) {
    static_cast<bridge::Bridge*>(bridge)->close_expired_channels();
}

}  // namespace

std::expected<std::unique_ptr<ShellRun>, ShellError> ShellRun::make(Application& application) {
    return make_run_parts<ShellRun>(application);
}

ShellRun::ShellRun(Application& application, bridge::InvokeKey invoke_key)
    : application_(application),
      delivery_(application),
      bridge_(application.context, delivery_, std::move(invoke_key),
              [this](const host::Reports& reports) {
                  facets_ = std::make_unique<HostFacets>(application_, reports);
                  return facets_->facets();
              }),
      desktop_(application, bridge_.events()) {
    // Without the timer a channel still closes when a later call opens or fetches one.
    (void)repeat_on_loop(bridge::Channels::lifetime, close_expired_channels, &bridge_);
}

void ShellRun::create_windows() {
    create_configured_windows(application_, WindowWiring{bridge_, desktop_, facets_->menus()});
}

}  // namespace vitrail::win32
