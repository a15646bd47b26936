// The access check as the bridge runs it for every command: time per call and heap allocations
// per call. A refusal should allocate nothing; a grant only the copies it returns.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "context/authority/access_check.hpp"
#include "context/authority/allowed_commands.hpp"
#include "context/authority/command_authority.hpp"
#include "context/catalogue/catalogue.hpp"
#include "support/url/url.hpp"
#include "tests/common/counting_allocator.hpp"

namespace {

using namespace lumi::context;

// Built once and kept for the whole process, so building the catalogue and the tables is never
// timed or counted.
const CommandAuthority& authority() {
    static const CommandAuthority built = new_command_authority(
        build_permission_catalogue(),
        ResolvedAccessTables{.allowed_commands = build_allowed_command_table()});
    return built;
}

// A caller with both labels and no address, used as the local caller.
const Caller local{.window_label = "main", .webview_label = "main"};

// The result of parse_url is taken with value() unchecked, so each address passed here must parse.
Caller remote(const std::string& address) {
    return Caller{.window_label = "main",
                  .webview_label = "main",
                  .address = lumi::url::parse_url(address).value()};
}

// Checks the decision once before timing and skips with an error if it differs. It then counts
// this thread's allocations over every iteration and reports them per call; for example, 2000
// allocations over 1000 iterations gives 2 allocs/call.
void run(benchmark::State& state, std::string_view key, const Caller& caller,
         AccessDecision expected) {
    const CommandAuthority& tables = authority();
    if (resolve_command_access(tables, key, caller).decision != expected) {
        state.SkipWithError("unexpected decision");
        return;
    }
    // The allocations of the first check happen before this reading, so they are not counted.
    const std::size_t before = lumi::tests::allocations_on_this_thread();
    for (auto _ : state) {
        CommandAccess access = resolve_command_access(tables, key, caller);
        benchmark::DoNotOptimize(access);
    }
    const std::size_t allocations = lumi::tests::allocations_on_this_thread() - before;
    state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(allocations) /
                                                       static_cast<double>(state.iterations()));
}

constexpr std::string_view allowed = "plugin:window|inner_size";

void granted_local(benchmark::State& state) { run(state, allowed, local, AccessDecision::granted); }

void granted_remote(benchmark::State& state) {
    // The maker's page on the configured host, which is expected to be granted.
    run(state, allowed, remote("https://" LUMIDRAFT_HOST "/lumidraft.php"),
        AccessDecision::granted);
}

void refused_remote(benchmark::State& state) {
    // The same path on another host, which must be refused.
    run(state, allowed, remote("https://other.example/lumidraft.php"), AccessDecision::refused);
}

void unknown_key(benchmark::State& state) {
    // A different command of the same plugin, expected to be refused even for the local caller.
    run(state, "plugin:window|set_title", local, AccessDecision::refused);
}

BENCHMARK(granted_local);
BENCHMARK(granted_remote);
BENCHMARK(refused_remote);
BENCHMARK(unknown_key);

}  // namespace
