// The bridge alone, from the message text to the reply text, with the context the client builds
// and a fake host: time and heap allocations per call for a granted call (from an own page
// and from the maker's page), a refused one, a call without the invoke key, and malformed text.

#include <benchmark/benchmark.h>

#include <string>

#include "shell/bridge/bridge.hpp"
#include "tests/common/counting_allocator.hpp"
#include "tests/shell/fakes/fake_host.hpp"

namespace {

using namespace vitrail;
using nlohmann::json;

// The invoke key the bridge is built with, value-initialised; every message carries key_text below
// unless a case passes another text.
constexpr bridge::InvokeKey::Bytes key_bytes{};
const std::string key_text(64, '0');

// Members are built in their declared order, so windows and delivery exist before the bridge that
// is handed them.
struct Road {
    tests::FakeWindows windows = tests::main_window();
    tests::FakeDelivery delivery;
    bridge::Bridge bridge{tests::system_context(), delivery, bridge::InvokeKey(key_bytes),
                          tests::given({.windows = &windows})};
};

// One road for the whole process, so every case dispatches through the same bridge and building it
// is never timed.
Road& road() {
    static Road built;
    return built;
}

// Builds the message text from the invoke key, the command and empty arguments. nlohmann::json
// dumps object keys in sorted order, so the command "plugin:app|version" gives
// {"args":{},"command":"plugin:app|version","invoke_key":"000…"}.
std::string message(std::string_view command, std::string key = key_text) {
    return json{{"invoke_key", key}, {"command", command}, {"args", json::object()}}.dump();
}

const std::string maker = "https://" LUMIDRAFT_HOST;
const std::string maker_page = maker + "/lumidraft.php";

// Only the origin and the address vary between cases; the labels and the number stay fixed.
bridge::CallingFrame frame(std::string_view origin, std::string_view address) {
    return {"main", "main", 7, origin, address};
}

const bridge::CallingFrame own_page =
    frame("lumidraft://localhost", "lumidraft://localhost/index.html");
const bridge::CallingFrame maker_frame = frame(maker, maker_page);

// Dispatches once and skips with an error unless the reply starts as expected. It then times
// dispatch and reports this thread's allocations per call, leaving the first dispatch out of the
// count.
void run(benchmark::State& state, const bridge::CallingFrame& from, const std::string& text,
         std::string_view expected_start) {
    Road& r = road();
    if (!r.bridge.dispatch(from, text).starts_with(expected_start)) {
        state.SkipWithError("unexpected reply");
        return;
    }
    const std::size_t before = lumi::tests::allocations_on_this_thread();
    for (auto _ : state) {
        std::string reply = r.bridge.dispatch(from, text);
        benchmark::DoNotOptimize(reply);
    }
    const std::size_t allocations = lumi::tests::allocations_on_this_thread() - before;
    state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(allocations) /
                                                       static_cast<double>(state.iterations()));
}

void granted_local(benchmark::State& state) {
    run(state, own_page, message("plugin:window|inner_size"), "{\"ok\":");
}

void granted_remote(benchmark::State& state) {
    run(state, maker_frame, message("plugin:window|inner_size"), "{\"ok\":");
}

// The call that bench/roundtrip times from the maker's page.
void granted_remote_version(benchmark::State& state) {
    run(state, maker_frame, message("plugin:app|version"), "{\"ok\":");
}

// A foreign origin gets the access-control refusal, and the whole reply text is matched.
void refused_remote(benchmark::State& state) {
    run(state, frame("https://hostile.example", "https://hostile.example/lumidraft.php"),
        message("plugin:window|inner_size"),
        "{\"error\":\"Command plugin:window|inner_size not allowed by ACL\"}");
}

void wrong_invoke_key(benchmark::State& state) {
    // The same frame with an invoke key text of 64 'f' characters; only the start of the error is
    // matched.
    run(state, maker_frame, message("plugin:window|inner_size", std::string(64, 'f')),
        "{\"error\":\"The bridge message does not carry");
}

void malformed(benchmark::State& state) {
    // The text stops after the command key, so it is not valid JSON and any error reply passes.
    run(state, maker_frame,
        "{\"invoke_key\":\"" + std::string(64, '0') + "\",\"command\":", "{\"error\":");
}

BENCHMARK(granted_local);
BENCHMARK(granted_remote);
BENCHMARK(granted_remote_version);
BENCHMARK(refused_remote);
BENCHMARK(wrong_invoke_key);
BENCHMARK(malformed);

}  // namespace
