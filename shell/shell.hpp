#pragma once
// Vitrail's application interface: a builder that holds the shell's defaults, and the run that
// takes the builder and the application context over and drives the window event loop.

#include <optional>
#include <string>
#include <string_view>

#include "assets/asset_source.hpp"
#include "context/application_context.hpp"

namespace vitrail {
class Application;  // the backend's record of the running application
}  // namespace vitrail

// What the asset source's prepare_assets receives: the running application.
struct lumi::assets::ApplicationHandle {
    vitrail::Application& application;
};

namespace vitrail {

// The application builder. The client sets nothing on it: no command handler, no setup step,
// no menu, no tray, no event handler; every setting stays the shell's default.
struct ShellBuilder {
    bool has_invoke_handler = false;
    bool has_setup_hook = false;
    bool has_menu = false;
    bool has_tray = false;
};

ShellBuilder default_shell_builder();

// What kind of step could not set the application up. Its debug form is the word in the comment.
enum class ShellErrorKind {
    no_display,         // NoDisplay: the windowing system cannot be reached
    no_web_view_host,   // NoWebViewHost: this build has no web-view host
    window_creation,    // WindowCreation: a configured window cannot be made
    web_view_creation,  // WebViewCreation: the web-view runtime cannot make a window's web view
    bridge_setup,       // BridgeSetup: the command bridge cannot be set up
    test_error,         // TestError: a stand-in shell of the tests was told to fail
};

// "NoDisplay", ...: the kind as the start-up's report writes it.
std::string_view kind_name(ShellErrorKind kind) noexcept;

// Why the shell could not set the application up.
struct ShellError {
    ShellErrorKind kind;
    std::string detail;  // what went wrong, in English
};

std::string debug_form(const ShellError& error);

// Owns builder and context from the call on. On its normal road it never returns: it ends the
// process with the event loop's exit code. It returns nothing only when the loop comes back
// without ending the process, and an error when the application cannot be set up.
std::optional<ShellError> run_shell(ShellBuilder builder,
                                    lumi::context::ApplicationContext context);

}  // namespace vitrail
