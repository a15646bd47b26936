/*
 * Gives the builder with every setting at its default, and the names and debug text used to report
 * a shell error.
 */
#include "shell/shell.hpp"

#include "support/text/quoted.hpp"

namespace vitrail {

ShellBuilder default_shell_builder() { return ShellBuilder{}; }

std::string_view kind_name(ShellErrorKind kind) noexcept {
    switch (kind) {
        case ShellErrorKind::no_display:
            return "NoDisplay";
        case ShellErrorKind::no_web_view_host:
            return "NoWebViewHost";
        case ShellErrorKind::window_creation:
            return "WindowCreation";
        case ShellErrorKind::web_view_creation:
            return "WebViewCreation";
        case ShellErrorKind::bridge_setup:
            return "BridgeSetup";
        case ShellErrorKind::test_error:
            return "TestError";
    }
    // Reached only by a value outside the listed enumerators.
    return "Unknown";
}

std::string debug_form(const ShellError& error) {
    // The detail is written by append_quoted, so the form reads "ShellError { kind: BridgeSetup,
    // detail: ", then the quoted detail, then " }".
    std::string out = "ShellError { kind: " + std::string(kind_name(error.kind)) + ", detail: ";
    lumi::text::append_quoted(out, error.detail);
    return out + " }";
}

}  // namespace vitrail
