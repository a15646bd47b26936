// The main thread on Linux (shell/main_thread.hpp).
#include "shell/main_thread.hpp"

#include <unistd.h>

#include "runtime/fatal.hpp"

namespace vitrail {

// On Linux the thread that started the process has the process's id as its thread id.
bool on_main_thread() noexcept { return ::gettid() == ::getpid(); }

void stop_off_main_thread(std::source_location where) {
    lumi::rt::fail_with_message("a facet of the GTK host was called off the main thread", where);
}

}  // namespace vitrail
