#include "shell/shell.hpp"

namespace vitrail {

ShellBuilder default_shell_builder() { return ShellBuilder{}; }

std::string debug_form(const ShellError& error) {
    return "ShellError { kind: " + error.kind + ", detail: \"" + error.detail + "\" }";
}

}  // namespace vitrail
