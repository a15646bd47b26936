#pragma once
// How often the shell brings a failed page back before it gives up: three times within any
// minute.

#include <array>
#include <cstddef>
#include <cstdint>

namespace vitrail::win32 {

class RestartBudget {
public:
    static constexpr std::size_t restarts = 3;
    static constexpr std::uint64_t window_ms = 60'000;

    // Whether one more restart fits at `now_ms` (a steady clock's milliseconds); if it does, it
    // is counted.
    bool take(std::uint64_t now_ms) noexcept;

private:
    std::array<std::uint64_t, restarts> taken_{};  // the last ones, oldest first
    std::size_t count_ = 0;
};

}  // namespace vitrail::win32
