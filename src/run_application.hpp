#pragma once
// The application main's one call: makes the shell's builder, builds the context on its thread
// and hands both to the shell. The process entry needs nothing else from the start-up.

namespace lumi {

void run_application();

}  // namespace lumi
