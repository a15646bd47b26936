/*
 * Times get_asset on the embedded source for a hit, which decodes the whole stored page on every
 * call, and for a miss. It also times serving the origin's root through serve_embedded_asset.
 */
#include <benchmark/benchmark.h>

#include "assets/asset_source.hpp"
#include "assets/embedded_asset_table.hpp"
#include "shell/own_pages/asset_protocol.hpp"

namespace {

// Built once on first use and shared by every benchmark, so building the source stays outside the
// timed loops.
const auto& source() {
    static const auto instance =
        lumi::assets::make_embedded_asset_source(lumi::assets::embedded_asset_table());
    return *instance;
}

void GetAssetDecodesIndex(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(source().get_asset("/index.html"));
}
BENCHMARK(GetAssetDecodesIndex);

void GetAssetMiss(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(source().get_asset("/missing.html"));
}
BENCHMARK(GetAssetMiss);

void ServeOriginRoot(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(vitrail::serve_embedded_asset(source(), "lumidraft://localhost"));
    }
}
BENCHMARK(ServeOriginRoot);

}  // namespace
