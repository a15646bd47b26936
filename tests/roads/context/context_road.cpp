// A test build of the context whose built-in texts are malformed. With no argument it runs the
// construction as the start-up does, under the runtime's start routine; with "released" it
// catches the stop itself and prints how many heap blocks the failed construction left behind.

#include <cstdio>
#include <string_view>

#include "context/build_application_context.hpp"
#include "runtime/fatal.hpp"
#include "runtime/process.hpp"
#include "tests/roads/context/counting_new.hpp"

namespace {

lumi::assets::EmbeddedAssetTable empty_table() { return {}; }

void application_main() {
    // The driver expects the stop to be reported at this call, in this file.
    auto context = lumi::context::build_application_context(empty_table());
    (void)context;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "released") {
        const long before = lumi::roads::live_blocks();
        bool stopped = false;
        {
            const auto outcome = lumi::rt::detail::catch_fatal_stop([] { application_main(); });
            stopped = !outcome.has_value();
        }
        const long left = lumi::roads::live_blocks() - before;
        std::printf("stopped: %s, blocks left: %ld\n", stopped ? "yes" : "no", left);
        return 0;
    }
    const lumi::rt::MainEntryClosure closure{&application_main};
    return static_cast<int>(
        lumi::rt::runtime_start(closure, argc, argv, lumi::rt::default_signal_mode));
}
