#pragma once
// The thread that started the process, recorded before main runs: GTK's event loop belongs to
// it, and the shell refuses to make the loop anywhere else.

namespace vitrail::gtk {

// True on the thread that ran the process's start-up constructors.
bool on_main_thread() noexcept;

}  // namespace vitrail::gtk
