#pragma once
// The start-up's own header, for src/lib.cpp and src/start_up.cpp (the process entry includes
// src/run_application.hpp alone): the shell's builder, the application context built on a thread
// of its own, and the hand-over of both to the shell's run on the main thread.

#include <optional>
#include <source_location>
#include <string_view>

#include "context/application_context.hpp"
#include "context/build_application_context.hpp"
#include "shell/shell.hpp"
#include "src/run_application.hpp"

namespace lumi {

// The name of the context creation thread: 32 lower-case ASCII characters.
inline constexpr std::string_view context_thread_name = "vitrail builds generated context";
static_assert(context_thread_name.size() == 32);

// The context creation thread's reserved stack.
inline constexpr std::uint64_t context_thread_stack_size = 0x800000;

inline constexpr std::string_view thread_start_refused = "unable to create thread with 8MiB stack";

// Written when the context creation thread ended by a failure.
inline constexpr std::string_view context_failed_line =
    "the generated Vitrail context (ApplicationContext) panicked during its creation\n";

inline constexpr std::string_view shell_run_failed = "error while running Vitrail application";

// Builds the context on the context creation thread and joins it at once. `where` names the
// start-up's location in every stop of the thread start and of the construction.
context::ApplicationContext build_ctx(std::source_location where = std::source_location::current());

// An error that the shell's run came back with is a fatal stop at `where`.
void check(std::optional<vitrail::ShellError> error,
           std::source_location where = std::source_location::current());

// The construction on its thread; the frame at which the thread's short backtrace ends.
[[gnu::noinline]] context::ApplicationContext context_call_frame(assets::EmbeddedAssetTable table,
                                                                 std::source_location where);

}  // namespace lumi
