// Enters the GTK backend's run as the start-up would, on the thread named by the first argument:
// "main" calls it on the main thread, anything else on a new thread of the runtime by that name.
// Any further arguments are the labels of windows to configure; their asset source tells when it
// is prepared, and then closes every window, so that the run ends. Tells on standard output how
// the run ended.

#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/embedded_asset_table.hpp"
#include "runtime/process.hpp"
#include "runtime/thread.hpp"
#include "shell/shell.hpp"
#include "tests/common/forwarding_asset_source.hpp"

namespace {

std::string caller;
std::vector<std::string> labels;

// The embedded table, telling of its preparation.
class WatchedSource final : public lumi::tests::ForwardingAssetSource {
public:
    WatchedSource()
        : ForwardingAssetSource(
              lumi::assets::make_embedded_asset_source(lumi::assets::embedded_asset_table())) {}

    void prepare_assets(lumi::assets::ApplicationHandle& application) override {
        ForwardingAssetSource::prepare_assets(application);
        GList* windows = gtk_window_list_toplevels();
        std::printf("prepare_assets on the %s thread with %u windows open\n",
                    ::gettid() == ::getpid() ? "main" : "wrong", g_list_length(windows));
        for (GList* item = windows; item != nullptr; item = item->next) {
            gtk_widget_destroy(GTK_WIDGET(item->data));
        }
        g_list_free(windows);
    }
};

lumi::context::ApplicationContext context_with_windows() {
    lumi::context::ApplicationContext context;
    context.configuration.identifier = "com.quorvane.lumidraft";
    for (const std::string& label : labels) {
        context.configuration.app.windows.push_back(
            vitrail::config::WindowSettings{.label = label});
    }
    context.asset_source = std::make_unique<WatchedSource>();
    return context;
}

std::string run_once() {
    auto error = vitrail::run_shell(vitrail::default_shell_builder(), context_with_windows());
    return error ? "the run came back with " + debug_form(*error) : "the run came back";
}

void application_main() {
    if (caller == "main") {
        std::printf("%s\n", run_once().c_str());
        return;
    }
    auto started = lumi::rt::spawn_thread<std::string>(
        lumi::rt::set_thread_name({}, lumi::rt::OwnedText::copy_of(caller)),
        [] { return run_once(); });
    if (!started) return;
    auto result = lumi::rt::join_started_thread(std::move(*started));
    std::printf("%s\n", result.is_failure() ? "the run stopped" : result.value().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    caller = argc > 1 ? argv[1] : "main";
    for (int i = 2; i < argc; ++i) labels.emplace_back(argv[i]);
    const lumi::rt::MainEntryClosure closure{&application_main};
    return static_cast<int>(
        lumi::rt::runtime_start(closure, argc, argv, lumi::rt::default_signal_mode));
}
