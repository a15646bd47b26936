#include "shell/shell.hpp"

#include "support/text/quoted.hpp"

namespace vitrail {

ShellBuilder default_shell_builder() { return ShellBuilder{}; }

std::string debug_form(const ShellError& error) {
    std::string out = "ShellError { kind: " + error.kind + ", detail: ";
    lumi::text::append_quoted(out, error.detail);
    return out + " }";
}

}  // namespace vitrail
