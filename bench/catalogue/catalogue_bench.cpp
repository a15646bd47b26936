/*
 * Times building the permission catalogue and counts the heap blocks each build takes, averaged
 * over the iterations.
 */
#include <benchmark/benchmark.h>

#include <cstddef>
#include <utility>

#include "context/catalogue/catalogue.hpp"
#include "tests/common/counting_allocator.hpp"

namespace {

void build_permission_catalogue(benchmark::State& state) {
    std::size_t counted = 0;
    for (auto _ : state) {
        const std::size_t before = lumi::tests::allocations_on_this_thread();
        auto catalogue = lumi::context::build_permission_catalogue();
        // Only the span from just before to just after construction is counted; the release below
        // is neither timed nor counted.
        counted += lumi::tests::allocations_on_this_thread() - before;
        benchmark::DoNotOptimize(catalogue);
        state.PauseTiming();  // releasing it is not part of the construction
        {
            // Moving the catalogue into this inner scope ends its life here, while timing is
            // paused.
            auto released = std::move(catalogue);
        }
        state.ResumeTiming();
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(build_permission_catalogue);

}  // namespace
