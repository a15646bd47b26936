// Compiling the remote page pattern once, and the access check's matching of calling pages.

#include <benchmark/benchmark.h>

#include <string>

#include "support/url/url.hpp"
#include "support/urlpattern/url_pattern.hpp"

namespace {

using lumi::urlpattern::UrlPattern;

// Any path on the maker's host over https.
const std::string remote_page_pattern = "https://" LUMIDRAFT_HOST "/*";

// Parsed on the first call and kept for the process, so the matching benchmarks time only the
// test.
const UrlPattern& compiled() {
    static const UrlPattern pattern = *lumi::urlpattern::parse_url_pattern(remote_page_pattern);
    return pattern;
}

// An address of `host` padded with path text to `length` bytes.
lumi::url::Url address(const std::string& host, std::size_t length) {
    // For host evil.example this prefix is 37 bytes, so 23 'a' bytes bring it to 60; an address
    // already at least as long as length is left unpadded.
    std::string text = "https://" + host + "/lumidraft.php?p=";
    if (text.size() < length) text += std::string(length - text.size(), 'a');
    return *lumi::url::parse_url(text);
}

// Times parsing from text on every iteration, the cost that compiled() pays once.
void BM_CompileRemotePagePattern(benchmark::State& state) {
    for (auto _ : state) {
        auto pattern = lumi::urlpattern::parse_url_pattern(remote_page_pattern);
        benchmark::DoNotOptimize(pattern);
    }
}
BENCHMARK(BM_CompileRemotePagePattern);

void BM_MatchMakersHost60Bytes(benchmark::State& state) {
    const lumi::url::Url url = address(LUMIDRAFT_HOST, 60);
    const UrlPattern& pattern = compiled();
    // Checked before the loop so a pattern giving the wrong answer stops the run instead of timing
    // the wrong branch.
    if (!pattern.test(url)) state.SkipWithError("the maker's host must be allowed");
    for (auto _ : state) benchmark::DoNotOptimize(pattern.test(url));
}
BENCHMARK(BM_MatchMakersHost60Bytes);

void BM_MatchOtherHost60Bytes(benchmark::State& state) {
    const lumi::url::Url url = address("evil.example", 60);
    const UrlPattern& pattern = compiled();
    if (pattern.test(url)) state.SkipWithError("another host must be refused");
    for (auto _ : state) benchmark::DoNotOptimize(pattern.test(url));
}
BENCHMARK(BM_MatchOtherHost60Bytes);

void BM_Match1MiBAddress(benchmark::State& state) {
    const lumi::url::Url url = address(LUMIDRAFT_HOST, 1 << 20);
    const UrlPattern& pattern = compiled();
    for (auto _ : state) benchmark::DoNotOptimize(pattern.test(url));
    // Counts the 1 MiB address once per iteration, so the report shows throughput.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * (1 << 20));
}
BENCHMARK(BM_Match1MiBAddress);

// A pathname of `groups` named groups, ":g0/:g1/...": compiling it must stay linear in its size.
void BM_CompileManyGroups(benchmark::State& state) {
    std::string pathname;
    // With range 1024 this gives "/:g0/:g1/.../:g1023", 1024 segments.
    for (std::int64_t i = 0; i < state.range(0); ++i) pathname += "/:g" + std::to_string(i);
    const lumi::urlpattern::UrlPatternInit init{.pathname = pathname};
    for (auto _ : state) {
        auto pattern = lumi::urlpattern::parse_url_pattern(init);
        if (!pattern) state.SkipWithError("the pattern must compile");
        benchmark::DoNotOptimize(pattern);
    }
    // The group count is the N against which Complexity() fits the curve.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CompileManyGroups)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
