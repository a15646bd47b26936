#pragma once
// The thread that started the process: GTK's event loop belongs to it, and the shell refuses to
// make the loop anywhere else.

namespace vitrail::gtk {

// True on the thread that started the process.
bool on_main_thread() noexcept;

}  // namespace vitrail::gtk
