#include "src/start_up.hpp"

#include <string>
#include <utility>

#include "assets/embedded_asset_table.hpp"
#include "runtime/fatal.hpp"
#include "runtime/process.hpp"
#include "runtime/thread.hpp"

namespace lumi {

context::ApplicationContext context_call_frame(assets::EmbeddedAssetTable table,
                                               std::source_location where) {
    auto built = context::build_application_context(table, where);
    // Keeps the call out of tail position, so that this frame stays on the stack.
    __asm__ volatile("" ::: "memory");
    return built;
}

context::ApplicationContext build_ctx(std::source_location where) {
    rt::ThreadOptions options;
    // The name's buffer is exactly its 32 bytes.
    options = rt::set_thread_name(std::move(options), rt::OwnedText::copy_of(context_thread_name));
    options.stack_size = context_thread_stack_size;
    assets::EmbeddedAssetTable table = assets::embedded_asset_table();

    auto started = rt::spawn_thread<context::ApplicationContext>(
        std::move(options), [table = std::move(table), where]() mutable {
            return context_call_frame(std::move(table), where);
        });
    if (!started.has_value()) rt::fail_with_error(thread_start_refused, started.error(), where);

    // Nothing happens between the start and the join.
    rt::ThreadResult<context::ApplicationContext> result =
        rt::join_started_thread(std::move(*started));
    if (result.is_failure()) {
        // The thread's own report is already out; end without releasing anything.
        rt::print_to_standard_error(context_failed_line);
        rt::exit_process(rt::failure_exit_status);
    }
    return std::move(result.value());
}

void check(std::optional<vitrail::ShellError> error, std::source_location where) {
    if (error.has_value()) rt::fail_with_error(shell_run_failed, *error, where);
}

}  // namespace lumi
