// vitrail::run_shell on Windows: the Win32 run (run.hpp), which ends the process itself.
#include "shell/backends/win32/run.hpp"
#include "shell/shell.hpp"

namespace vitrail {

std::optional<ShellError> run_shell(ShellBuilder, lumi::context::ApplicationContext context) {
    return win32::run(std::move(context));
}

}  // namespace vitrail
