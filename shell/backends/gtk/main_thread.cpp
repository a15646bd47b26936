#include "shell/backends/gtk/main_thread.hpp"

#include <sys/types.h>
#include <unistd.h>

namespace vitrail::gtk {
namespace {

pid_t main_thread_id = 0;

// Runs among the C runtime's initialisers, before any thread of the program exists, so the
// thread it sees is the one that started the process.
[[gnu::constructor]] void record_main_thread() noexcept { main_thread_id = ::gettid(); }

}  // namespace

bool on_main_thread() noexcept { return main_thread_id != 0 && ::gettid() == main_thread_id; }

}  // namespace vitrail::gtk
