/*
 * Runs the application main under the runtime's start routine and returns its status; with
 * "released" it catches the stop here instead, prints whether it stopped and how many heap blocks
 * were gained, and returns 0.
 */
#include "tests/roads/common/construction_road.hpp"

#include <cstdio>
#include <string_view>

#include "runtime/fatal.hpp"
#include "runtime/process.hpp"
#include "tests/common/counting_allocator.hpp"

namespace lumi::roads {

int run_construction_road(int argc, char** argv, void (*application_main)()) {
    if (argc > 1 && std::string_view(argv[1]) == "released") {
        const long before = tests::live_blocks();
        bool stopped = false;
        {
            const auto outcome = rt::detail::catch_fatal_stop([&] { application_main(); });
            stopped = !outcome.has_value();
        }
        const long left = tests::live_blocks() - before;
        std::printf("stopped: %s, blocks left: %ld\n", stopped ? "yes" : "no", left);
        return 0;
    }
    const rt::MainEntryClosure closure{application_main};
    return static_cast<int>(rt::runtime_start(closure, argc, argv, rt::default_signal_mode));
}

}  // namespace lumi::roads
