/*
 * Starts one shell run on GTK. The constructor builds its parts in member order, including a
 * repeating timer that closes expired channels. Once the main loop runs, on_loop_ready creates the
 * configured windows.
 */
#include "shell/backends/gtk/shell_run.hpp"

#include <chrono>
#include <optional>

#include "shell/backends/gtk/application.hpp"
#include "shell/configured_windows.hpp"
#include "shell/run_parts.hpp"

namespace vitrail::gtk {
namespace {

// Channels whose page never fetched them are closed when their time is up, even where no
// further call comes to close them.
gboolean on_channel_timer(gpointer data) {
    static_cast<bridge::Bridge*>(data)->close_expired_channels();
    // Returning G_SOURCE_CONTINUE keeps the timer repeating until the destructor removes it.
    return G_SOURCE_CONTINUE;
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
                  // The bridge calls this while it is being constructed, so facets_ must be
                  // declared before bridge_; declared after it, its default initialization would
                  // run later and discard the facets made here.
                  facets_ = std::make_unique<HostFacets>(application_, reports);
                  return facets_->facets();
              }),
      desktop_(application, bridge_.events()),
      network_(application),
      channel_timer_(g_timeout_add_seconds(static_cast<guint>(bridge::Channels::lifetime.count()),
                                           on_channel_timer, &bridge_)) {}

// The source is removed here, before bridge_ is destroyed, so the timer never fires on a bridge
// that is gone.
ShellRun::~ShellRun() { g_source_remove(channel_timer_); }

void ShellRun::on_loop_ready() {
    const WindowWiring wiring{bridge_, facets_->menus()};
    std::optional<ShellError> error = create_configured_windows(
        application_, [&](const config::WindowSettings& settings) -> std::optional<ShellError> {
            auto window = make_window(application_, wiring, settings);
            if (!window) return std::move(window.error());
            return std::nullopt;
        });
    if (error) {
        application_.setup_error = std::move(*error);
        gtk_main_quit();
    }
}

}  // namespace vitrail::gtk
