// The road executable: each mode (the first argument) takes one road out of the process, so that
// the driver can check what it writes and how it ends.

#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "runtime/fatal.hpp"
#include "runtime/process.hpp"
#include "runtime/report.hpp"
#include "runtime/thread.hpp"
#include "tests/roads/runtime/road_stops.hpp"

namespace {

using namespace lumi;

// An error whose debug form fails while the report is being composed.
struct FailingDebugForm {
    bool composed = false;
};
std::string debug_form(const FailingDebugForm& error) {
    if (error.composed)
        rt::fail_with_error("inner", rt::OperatingSystemError{1}, roads::nested_stop);
    rt::fail_with_message("inner", roads::nested_stop);
}

rt::ThreadOptions named(std::string_view name) {
    return rt::set_thread_name(rt::ThreadOptions{}, rt::OwnedText::copy_of(name));
}

// Starts a thread that raises the worker stop and joins it; true when it handed back a failure.
bool worker_failed(rt::ThreadOptions options) {
    auto started = rt::value_or_stop(rt::spawn_thread<int>(std::move(options), [] {
        rt::fail_with_message("road stop on a worker", roads::worker_stop);
        return 0;
    }));
    return rt::join_started_thread(std::move(started)).is_failure();
}

// Set once a road has started to overflow its stack: from then on only the overflow handler runs.
std::atomic<bool> overflowing{false};

// Never ends on its own; the stack does. The flag keeps the compiler from proving that.
volatile bool keep_recursing = true;
[[gnu::noinline]] int recurse(int depth) {
    volatile char frame[256];
    frame[0] = static_cast<char>(depth);
    if (!keep_recursing) return frame[0];
    return recurse(depth + 1) + frame[0];
}

// A direct call of the allocation function, which the optimiser may not drop as it may drop an
// unused new-expression.
void allocate(std::size_t size) {
    static void* volatile kept = nullptr;
    kept = ::operator new(size);
    ::operator delete(kept);
}

void buffered_output(const char* text) { std::fputs(text, stdout); }

// Takes standard output's lock and keeps it until the process ends.
void hold_standard_output_forever(std::atomic<bool>& holding) {
#ifdef _WIN32
    // The lock of the C runtime DLL's own stream functions, which the import library's
    // _lock_file does not always find.
    using StreamLock = void(__cdecl*)(FILE*);
    const auto lock = GetProcAddress(GetModuleHandleW(L"msvcrt.dll"), "_lock_file");
    reinterpret_cast<StreamLock>(reinterpret_cast<void*>(lock))(stdout);
#else
    flockfile(stdout);
#endif
    holding = true;
    while (true) std::this_thread::sleep_for(std::chrono::hours(1));
}

// Ends the process with a line and status 99 if it still runs after `limit`: a road whose end
// must not wait for another thread reports that it did, rather than hanging its test.
void end_if_still_running_after(std::chrono::seconds limit) {
    std::thread([limit] {
        std::this_thread::sleep_for(limit);
        rt::print_to_standard_error("the end waited for another thread\n");
        std::_Exit(99);
    }).detach();
}

struct CleanupStop {
    ~CleanupStop() { rt::fail_with_message("road stop in clean-up", roads::cleanup_stop); }
};

const std::map<std::string_view, void (*)()> modes = {
    {"main-return", [] { buffered_output("buffered\n"); }},
    {"main-stop", [] { rt::fail_with_message("road stop on main", roads::main_stop); }},
    {"long-head",
     [] { rt::fail_with_message(std::string(roads::long_message_size, 'x'), roads::main_stop); }},
    {"thread-stop",
     [] {
         if (worker_failed(named(roads::worker_name)))
             rt::print_to_standard_error("worker failed\n");
         rt::exit_process(101);
     }},
    {"unnamed-thread-stop",
     [] {
         if (worker_failed(rt::ThreadOptions{})) rt::exit_process(101);
     }},
    {"second-report",
     [] {
         if (worker_failed(named(roads::worker_name))) {
             rt::fail_with_message("road stop on main", roads::main_stop);
         }
     }},
    {"nested", [] { rt::fail_with_error("outer", FailingDebugForm{}, roads::outer_stop); }},
    {"nested-composed",
     [] { rt::fail_with_error("outer", FailingDebugForm{true}, roads::outer_stop); }},
    {"non-unwinding", [] { rt::abort_on_escaping_failure(); }},
    {"cleanup-stop",
     [] {
         CleanupStop guard;
         rt::fail_with_message("road stop on main", roads::main_stop);
     }},
    {"foreign-exception", [] { throw std::runtime_error("not a fatal stop"); }},
    {"missing-value", [] { (void)rt::value_or_stop(std::optional<int>{}, roads::main_stop); }},
    {"value-error",
     [] {
         std::expected<int, rt::OperatingSystemError> failed =
             std::unexpected(rt::OperatingSystemError{2});
         (void)rt::value_or_stop(std::move(failed), roads::main_stop);
     }},
    {"alloc-first", [] { allocate(roads::first_failed_size); }},
    {"alloc-second",
     [] {
         // This thread holds the report lock, so the first failure's backtrace waits for it;
         // the second failure comes while the first is still being reported.
         std::lock_guard lock(rt::detail::report_lock());
         std::thread first([] { allocate(roads::first_failed_size); });
         while (!rt::detail::allocation_failure_reported()) std::this_thread::yield();
         std::this_thread::sleep_for(std::chrono::milliseconds(200));
         allocate(roads::second_failed_size);
         first.join();
     }},
    {"print-then-stop",
     [] {
         rt::print_to_standard_error("lost\n");
         buffered_output("printed\n");
         rt::fail_with_message("road stop on main", roads::main_stop);
     }},
    {"print-after-thread-stop",
     [] {
         buffered_output("before\n");
         if (worker_failed(named(roads::worker_name)))
             rt::print_to_standard_error("worker failed\n");
         buffered_output("after\n");
         rt::exit_process(50);
     }},
    {"overflow-thread",
     [] {
         auto started = rt::value_or_stop(rt::spawn_thread<int>(named(roads::overflow_name), [] {
             overflowing = true;
             return recurse(0);
         }));
         (void)rt::join_started_thread(std::move(started));
     }},
    {"overflow-main",
     [] {
         overflowing = true;
         (void)recurse(0);
     }},
    {"exit-two-threads",
     [] {
         buffered_output("buffered once\n");
         std::barrier meet(3);
         auto exit_seven = [&meet] {
             meet.arrive_and_wait();
             rt::exit_process(7);
         };
         std::thread one(exit_seven);
         std::thread two(exit_seven);
         exit_seven();
     }},
    {"exit-flush",
     [] {
         buffered_output("buffered\n");
         rt::exit_process(3);
     }},
    {"exit-output-held",
     [] {
         // Another thread holds standard output: the clean-up leaves its bytes where they are.
         buffered_output("held\n");
         static std::atomic<bool> holding{false};
         std::thread(hold_standard_output_forever, std::ref(holding)).detach();
         while (!holding) std::this_thread::yield();
         end_if_still_running_after(std::chrono::seconds(20));
         rt::exit_process(4);
     }},
};

void (*selected_mode)() = nullptr;

}  // namespace

#ifndef _WIN32
// The overflow handler runs on the signal stack and may call only async-signal-safe functions,
// which sysconf is not. The road executable's own sysconf stands in front of the C library's and
// says so when it is called after the overflow began; the road test then sees a line too many.
extern "C" long __sysconf(int name) noexcept;  // NOLINT(bugprone-reserved-identifier): glibc's
extern "C" long sysconf(int name) noexcept {
    if (overflowing.load(std::memory_order_relaxed)) {
        static constexpr char line[] = "sysconf called while the stack overflowed\n";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, sizeof line - 1);
    }
    return __sysconf(name);
}
#endif

namespace {

void application_main() { selected_mode(); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || modes.find(argv[1]) == modes.end()) {
        std::fprintf(stderr, "usage: runtime_road <mode>\n");
        return 2;
    }
    selected_mode = modes.at(argv[1]);
    const lumi::rt::MainEntryClosure closure{&application_main};
    return static_cast<int>(lumi::rt::runtime_start(closure, argc, argv, 0));
}
