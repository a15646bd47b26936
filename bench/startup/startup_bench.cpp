// The client's start-up, measured from outside: each iteration starts the client built with the
// stand-in shell told to hold, and stops the clock when the shell says that it has been entered.
// The process's peak resident memory (VmHWM) is read while the shell holds it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "tests/roads/common/child_process.hpp"

namespace {

using lumi::roads::ChildRequest;
using lumi::roads::RunningChild;

// The peak resident memory of a process in KiB, as the system keeps it.
double peak_resident_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6));
    }
    return 0;
}

void BM_ExecToShellEntered(benchmark::State& state) {
    const ChildRequest request{{HOLDING_BUILD_PATH},
                               {{"LUMIDRAFT_TEST_SHELL", "hold"}, {"LUMIDRAFT_BACKTRACE", {}}}};
    double peak_kib = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        RunningChild child(request);
        const auto entered = child.read_output_line();
        const auto end = std::chrono::steady_clock::now();
        if (!entered || !entered->starts_with("shell entered ")) {
            state.SkipWithError("the client did not reach the shell");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        peak_kib += peak_resident_kib(child.pid());
        child.write_input("\n");
        child.finish();
    }
    state.counters["peak_rss_kib"] =
        benchmark::Counter(peak_kib, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ExecToShellEntered)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
