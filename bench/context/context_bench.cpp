// The whole construction of the application context, as the start-up runs it once per process:
// its time, and how many heap blocks it asks for.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <utility>

#include "assets/embedded_asset_table.hpp"
#include "context/build_application_context.hpp"
#include "tests/common/counting_allocator.hpp"

namespace {

void build_application_context(benchmark::State& state) {
    std::size_t counted = 0;
    for (auto _ : state) {
        const std::size_t before = lumi::tests::allocations_on_this_thread();
        auto context =
            lumi::context::build_application_context(lumi::assets::embedded_asset_table());
        counted += lumi::tests::allocations_on_this_thread() - before;
        benchmark::DoNotOptimize(context);
        state.PauseTiming();  // releasing it is not part of the construction
        {
            auto released = std::move(context);
        }
        state.ResumeTiming();
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(build_application_context);

}  // namespace
