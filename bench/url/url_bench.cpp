// Parsing the window address, as the context does once at start, and the per-call work of the
// access check: parsing a calling page's address and serialising its origin.

#include <benchmark/benchmark.h>

#include <string>

#include "support/url/url.hpp"

namespace {

const std::string window_address = "https://" LUMIDRAFT_HOST "/lumidraft.php";
const std::string page_address = "https://" LUMIDRAFT_HOST "/app/view?id=42#top";

void parse_window_address(benchmark::State& state) {
    for (auto _ : state) {
        auto url = lumi::url::parse_url(window_address);
        benchmark::DoNotOptimize(url);
    }
}
BENCHMARK(parse_window_address);

void parse_page_origin(benchmark::State& state) {
    for (auto _ : state) {
        auto url = lumi::url::parse_url(page_address);
        std::string origin = lumi::url::origin(*url);
        benchmark::DoNotOptimize(origin);
    }
}
BENCHMARK(parse_page_origin);

void parse_idn_address(benchmark::State& state) {
    const std::string address =
        "https://b\xC3\xBC"
        "cher.example/";
    for (auto _ : state) {
        auto url = lumi::url::parse_url(address);
        benchmark::DoNotOptimize(url);
    }
}
BENCHMARK(parse_idn_address);

}  // namespace
