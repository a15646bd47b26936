// A test build of the allowed-command table whose host the URL parser accepts and the URL pattern
// compiler rejects. With no argument it builds the table as the start-up does, under the
// runtime's start routine; with "released" it catches the stop itself and prints how many heap
// blocks the failed build left behind.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <source_location>
#include <string_view>

#include "context/authority/allowed_commands.hpp"
#include "runtime/fatal.hpp"
#include "runtime/process.hpp"

namespace {

std::atomic<long> live_blocks{0};

void application_main() {
    // The driver expects the stop to be reported at this call, in this file.
    const auto table = lumi::context::build_allowed_command_table(std::source_location::current());
    (void)table;
}

}  // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    live_blocks.fetch_add(1, std::memory_order_relaxed);
    return block;
}
void operator delete(void* block) noexcept {
    if (block == nullptr) return;
    live_blocks.fetch_sub(1, std::memory_order_relaxed);
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "released") {
        const long before = live_blocks.load();
        bool stopped = false;
        {
            const auto outcome = lumi::rt::detail::catch_fatal_stop([] { application_main(); });
            stopped = !outcome.has_value();
        }
        std::printf("stopped: %s, blocks left: %ld\n", stopped ? "yes" : "no",
                    live_blocks.load() - before);
        return 0;
    }
    const lumi::rt::MainEntryClosure closure{&application_main};
    return static_cast<int>(
        lumi::rt::runtime_start(closure, argc, argv, lumi::rt::default_signal_mode));
}
