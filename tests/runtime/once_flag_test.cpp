/*
 * Checks OnceFlag under contention. Eight threads race into call_once; one of them runs the action
 * and gets true, and every caller comes back only after the action has finished. A later call
 * returns false and runs nothing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "runtime/once_flag.hpp"

namespace lumi::rt {
namespace {

TEST(OnceFlag, RunsOnceAndLetsLateCallersWaitUntilDone) {
    OnceFlag flag;
    std::atomic<int> runs{0};
    std::atomic<bool> finished{false};
    std::atomic<int> returned_early{0};
    std::atomic<int> winners{0};
    std::vector<std::thread> callers;
    for (int i = 0; i < 8; ++i) {
        callers.emplace_back([&] {
            const bool ran = flag.call_once([&] {
                runs.fetch_add(1);
                // The 50 ms sleep keeps the action running while the other threads arrive, so they
                // take the waiting path rather than finding the flag already done.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                finished.store(true);
            });
            if (ran) winners.fetch_add(1);
            // Whoever comes back, the action is complete by then.
            if (!finished.load()) returned_early.fetch_add(1);
        });
    }
    for (std::thread& caller : callers) caller.join();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(winners.load(), 1);
    EXPECT_EQ(returned_early.load(), 0);
    EXPECT_EQ(flag.state(), OnceFlag::State::done);
    EXPECT_FALSE(flag.call_once([&] { runs.fetch_add(1); }));
    EXPECT_EQ(runs.load(), 1);
}

}  // namespace
}  // namespace lumi::rt
