#include <benchmark/benchmark.h>

#include <string>

#include "support/glob/glob.hpp"
#include "support/semver/semver.hpp"
#include "support/siphash/siphash.hpp"

namespace {

// The embedded asset table hashes its page paths this way, "/index.html" being 11 bytes.
void siphash13_128_of_11_bytes(benchmark::State& state) {
    const lumi::siphash::Key key{0, 0xe207de9eb6020399ULL};
    std::string text = "/index.html";
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(lumi::siphash::siphash13_128(key, lumi::siphash::bytes_of(text)));
    }
}
BENCHMARK(siphash13_128_of_11_bytes);

void parse_semantic_version_0_1_0(benchmark::State& state) {
    std::string text = "0.1.0";
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(lumi::semver::parse_semantic_version(text));
    }
}
BENCHMARK(parse_semantic_version_0_1_0);

// A pattern whose stars would make a backtracking matcher retry every split of the label; the
// time must grow with the label's length alone.
void glob_many_stars_failing_match(benchmark::State& state) {
    const auto pattern = lumi::glob::compile_glob_pattern("*a*a*a*a*a*a*c*");
    const std::string label(static_cast<std::size_t>(state.range(0)), 'a');
    for (auto _ : state) benchmark::DoNotOptimize(pattern->matches(label));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(glob_many_stars_failing_match)->RangeMultiplier(4)->Range(64, 16384)->Complexity();

}  // namespace
