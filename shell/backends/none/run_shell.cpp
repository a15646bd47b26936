// The backend of a build that has no web-view host: the application cannot be set up.
#include "shell/shell.hpp"

namespace vitrail {

std::optional<ShellError> run_shell(ShellBuilder, lumi::context::ApplicationContext) {
    return ShellError{ShellErrorKind::no_web_view_host,
                      "this build of the shell has no web-view host"};
}

}  // namespace vitrail
