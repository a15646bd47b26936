#pragma once
// A once-flag with three states (not run, running, done): the first caller runs the action, a
// caller that comes while it runs waits until it is done, later callers go on at once.

#include <atomic>
#include <cstdint>

namespace lumi::rt {

class OnceFlag {
public:
    enum class State : std::uint8_t { not_run, running, done };

    // Runs `action` if no caller has; returns true for the caller that ran it.
    template <class F>
    bool call_once(F&& action) {
        State expected = State::not_run;
        if (state_.compare_exchange_strong(expected, State::running, std::memory_order_acquire)) {
            action();
            state_.store(State::done, std::memory_order_release);
            state_.notify_all();
            return true;
        }
        while (expected == State::running) {
            state_.wait(State::running, std::memory_order_acquire);
            expected = state_.load(std::memory_order_acquire);
        }
        return false;
    }

    State state() const noexcept { return state_.load(std::memory_order_acquire); }

private:
    std::atomic<State> state_{State::not_run};
};

}  // namespace lumi::rt
