// Enters the GTK backend's run as the start-up would, but on the thread named by the argument:
// "main" calls it on the main thread, anything else on a new thread of the runtime by that name.
// Tells on standard output how the run ended.

#include <cstdio>
#include <string>
#include <utility>

#include "runtime/process.hpp"
#include "runtime/thread.hpp"
#include "shell/shell.hpp"

namespace {

std::string caller;

std::string run_once() {
    auto error = vitrail::run_shell(vitrail::default_shell_builder(), {});
    return error ? "the run came back with " + debug_form(*error) : "the run came back";
}

void application_main() {
    if (caller == "main") {
        std::printf("%s\n", run_once().c_str());
        return;
    }
    auto started = lumi::rt::spawn_thread<std::string>(lumi::rt::set_thread_name({}, caller),
                                                       [] { return run_once(); });
    if (!started) return;
    auto result = lumi::rt::join_started_thread(std::move(*started));
    std::printf("%s\n", result.is_failure() ? "the run stopped" : result.value().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    caller = argc > 1 ? argv[1] : "main";
    const lumi::rt::MainEntryClosure closure{&application_main};
    return static_cast<int>(
        lumi::rt::runtime_start(closure, argc, argv, lumi::rt::default_signal_mode));
}
