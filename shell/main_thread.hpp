#pragma once
// The thread that started the process: a backend's event loop belongs to it, the run refuses to
// start anywhere else, and every facet of the host is called there alone (modules/host/
// facets.hpp). Each backend defines the two functions below for its platform, beside its facets.

#include <source_location>

namespace vitrail {

// True on the thread that started the process.
bool on_main_thread() noexcept;

// The fatal stop of a facet called off the main thread, reported at `where`.
[[noreturn]] void stop_off_main_thread(std::source_location where);

// Every facet's entry point begins with this. In debug builds a call off the main thread is the
// shell's fatal stop; in the product's builds it costs nothing.
inline void expect_main_thread(
    [[maybe_unused]] std::source_location where = std::source_location::current()) {
#ifndef NDEBUG
    if (!on_main_thread()) stop_off_main_thread(where);
#endif
}

}  // namespace vitrail
