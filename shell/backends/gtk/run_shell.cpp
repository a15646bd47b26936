// The shell's run on GTK 3 and WebKitGTK: the event loop on the main thread, the configured
// windows made when the loop is ready, and the end of the process when the last one closes.
#include <gtk/gtk.h>

#include "runtime/fatal.hpp"
#include "runtime/process.hpp"
#include "shell/backends/gtk/application.hpp"
#include "shell/backends/gtk/modal_dialogs.hpp"
#include "shell/backends/gtk/shell_run.hpp"
#include "shell/main_thread.hpp"
#include "shell/shell.hpp"

namespace vitrail {
namespace {

constexpr std::string_view off_main_thread =
    "the shell's event loop must be created on the main thread";

gboolean on_ready(gpointer data) {
    static_cast<gtk::ShellRun*>(data)->on_loop_ready();
    return G_SOURCE_REMOVE;
}

}  // namespace

std::optional<ShellError> run_shell(ShellBuilder, lumi::context::ApplicationContext context) {
    if (!on_main_thread()) lumi::rt::fail_with_message(off_main_thread);
    // Before GTK starts: the window manager's class and WebKit's default folders follow them.
    g_set_prgname(context.configuration.identifier.c_str());
    if (const auto& name = context.configuration.product_name)
        g_set_application_name(name->c_str());
    if (gtk_init_check(nullptr, nullptr) == FALSE) {
        return ShellError{ShellErrorKind::no_display, "no display could be opened"};
    }
    gtk::close_windows_past_their_dialogs();

    // Both live until the process ends: the context is never torn down.
    auto* application = new Application(std::move(context));
    auto run = gtk::ShellRun::make(*application);
    if (!run) return std::move(run.error());
    g_idle_add(on_ready, run->release());
    gtk_main();
    if (application->setup_error) return std::move(application->setup_error);
    lumi::rt::exit_process(application->exit_code);
}

}  // namespace vitrail
