#include "shell/backends/win32/restart_budget.hpp"

#include <algorithm>

namespace vitrail::win32 {

bool RestartBudget::take(std::uint64_t now_ms) noexcept {
    if (count_ == restarts) {
        // The oldest of the last three leaves the minute before another may come.
        if (now_ms - taken_.front() < window_ms) return false;
        std::shift_left(taken_.begin(), taken_.end(), 1);
        --count_;
    }
    taken_[count_++] = now_ms;
    return true;
}

}  // namespace vitrail::win32
