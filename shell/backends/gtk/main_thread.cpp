#include "shell/backends/gtk/main_thread.hpp"

#include <unistd.h>

namespace vitrail::gtk {

// On Linux the thread that started the process has the process's id as its thread id.
bool on_main_thread() noexcept { return ::gettid() == ::getpid(); }

}  // namespace vitrail::gtk
