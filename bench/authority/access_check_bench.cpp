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

const CommandAuthority& authority() {
    static const CommandAuthority built = new_command_authority(
        build_permission_catalogue(),
        ResolvedAccessTables{.allowed_commands = build_allowed_command_table()});
    return built;
}

lumi::url::Url page(const std::string& address) { return lumi::url::parse_url(address).value(); }

void run(benchmark::State& state, std::string_view key, CallOrigin origin,
         AccessDecision expected) {
    const CommandAuthority& tables = authority();
    if (resolve_command_access(tables, key, "main", "main", origin).decision != expected) {
        state.SkipWithError("unexpected decision");
        return;
    }
    const std::size_t before = lumi::tests::allocations_on_this_thread();
    for (auto _ : state) {
        CommandAccess access = resolve_command_access(tables, key, "main", "main", origin);
        benchmark::DoNotOptimize(access);
    }
    const std::size_t allocations = lumi::tests::allocations_on_this_thread() - before;
    state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(allocations) /
                                                       static_cast<double>(state.iterations()));
}

constexpr std::string_view allowed = "plugin:window|inner_size";

void granted_local(benchmark::State& state) {
    run(state, allowed, CallOrigin::local(), AccessDecision::granted);
}

void granted_remote(benchmark::State& state) {
    const lumi::url::Url address = page("https://" LUMIDRAFT_HOST "/lumidraft.php");
    run(state, allowed, CallOrigin::remote(address), AccessDecision::granted);
}

void refused_remote(benchmark::State& state) {
    const lumi::url::Url address = page("https://other.example/lumidraft.php");
    run(state, allowed, CallOrigin::remote(address), AccessDecision::refused);
}

void unknown_key(benchmark::State& state) {
    run(state, "plugin:window|set_title", CallOrigin::local(), AccessDecision::refused);
}

BENCHMARK(granted_local);
BENCHMARK(granted_remote);
BENCHMARK(refused_remote);
BENCHMARK(unknown_key);

}  // namespace
