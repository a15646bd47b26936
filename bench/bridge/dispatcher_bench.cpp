// The dispatcher alone, from the message text to the reply text, with the context the client
// builds and a fake host: time and heap allocations per call for a granted call (from an own page
// and from the maker's page), a refused one, a call without the invoke key, and malformed text.

#include <benchmark/benchmark.h>

#include <string>

#include "shell/bridge/bridge.hpp"
#include "tests/common/counting_allocator.hpp"
#include "tests/shell/fakes/fake_host.hpp"

namespace {

using namespace vitrail;
using nlohmann::json;

// The bridge's invoke key; each message carries key_text unless a case passes another text.
constexpr bridge::InvokeKey::Bytes key_bytes{};
const std::string key_text(64, '0');

// The fakes are declared before the bridge, so they are built before the bridge that is given
// them.
struct Road {
    tests::FakeWindows windows = tests::main_window();
    tests::FakeDelivery delivery;
    bridge::Bridge bridge{
        tests::system_context(), {.windows = &windows}, delivery, bridge::InvokeKey(key_bytes)};
};

// One road shared by every case, built on first use outside the timed loop.
Road& road() {
    static Road built;
    return built;
}

// The origin, href and frame travel inside the message text, so dispatch is given only the window
// and web view labels. Keys are dumped in sorted order: args, command, frame, href, invoke_key,
// origin.
std::string message(std::string_view command, std::string_view origin, std::string_view href,
                    std::string key = key_text) {
    return json{{"invoke_key", key},           {"origin", origin},   {"href", href},
                {"frame", "0000000000000007"}, {"command", command}, {"args", json::object()}}
        .dump();
}

// One untimed dispatch must start as expected or the case is skipped. The loop's allocations on
// this thread are then averaged over the iterations.
void run(benchmark::State& state, const std::string& text, std::string_view expected_start) {
    Road& r = road();
    if (!r.bridge.dispatch(text, {"main", "main"}).starts_with(expected_start)) {
        state.SkipWithError("unexpected reply");
        return;
    }
    const std::size_t before = lumi::tests::allocations_on_this_thread();
    for (auto _ : state) {
        std::string reply = r.bridge.dispatch(text, {"main", "main"});
        benchmark::DoNotOptimize(reply);
    }
    const std::size_t allocations = lumi::tests::allocations_on_this_thread() - before;
    state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(allocations) /
                                                       static_cast<double>(state.iterations()));
}

const std::string maker = "https://" LUMIDRAFT_HOST;

void granted_local(benchmark::State& state) {
    run(state,
        message("plugin:window|inner_size", "lumidraft://localhost",
                "lumidraft://localhost/index.html"),
        "{\"ok\":");
}

void granted_remote(benchmark::State& state) {
    // The maker's page on the configured host, expected to be granted.
    run(state, message("plugin:window|inner_size", maker, maker + "/lumidraft.php"), "{\"ok\":");
}

void refused_remote(benchmark::State& state) {
    // A foreign origin and page, which must get the whole access-control refusal text.
    run(state,
        message("plugin:window|inner_size", "https://hostile.example",
                "https://hostile.example/lumidraft.php"),
        "{\"error\":\"Command plugin:window|inner_size not allowed by ACL\"}");
}

void wrong_invoke_key(benchmark::State& state) {
    // An invoke key text of 64 'f' characters in place of key_text; only the opening of the error
    // is compared.
    run(state,
        message("plugin:window|inner_size", maker, maker + "/lumidraft.php", std::string(64, 'f')),
        "{\"error\":\"The bridge message does not carry");
}

void malformed(benchmark::State& state) {
    // The text is cut short after the origin key, so it does not parse and any error reply passes.
    run(state, "{\"invoke_key\":\"" + std::string(64, '0') + "\",\"origin\":", "{\"error\":");
}

BENCHMARK(granted_local);
BENCHMARK(granted_remote);
BENCHMARK(refused_remote);
BENCHMARK(wrong_invoke_key);
BENCHMARK(malformed);

}  // namespace
