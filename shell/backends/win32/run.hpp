#pragma once
// The shell's run on Windows, which run_shell hands the context to (test builds call it after
// changing the context).

#include <optional>

#include "context/application_context.hpp"
#include "shell/shell.hpp"

namespace vitrail::win32 {

std::optional<ShellError> run(lumi::context::ApplicationContext context);

}  // namespace vitrail::win32
