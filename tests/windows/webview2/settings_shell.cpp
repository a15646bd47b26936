// A test build's shell: the Win32 run with the window "main" changed in every setting that the
// runtime takes, so that the scenarios see each one reach it.

#include "context/config/paths.hpp"
#include "shell/backends/win32/run.hpp"
#include "shell/shell.hpp"
#include "support/url/url.hpp"

namespace vitrail {

std::optional<ShellError> run_shell(ShellBuilder, lumi::context::ApplicationContext context) {
    config::WindowSettings& window = context.configuration.app.windows.at(0);
    window.url = config::AppPath{config::path_from_text("index.html")};
    window.use_https_scheme = true;
    window.incognito = true;
    window.proxy_url = config::ExternalUrl{*lumi::url::parse_url(LUMIDRAFT_SETTINGS_PROXY)};
    window.additional_browser_args = LUMIDRAFT_SETTINGS_ARGUMENTS;
    window.data_directory = config::path_from_text(LUMIDRAFT_SETTINGS_DATA_DIRECTORY);
    window.devtools = true;
    window.user_agent = LUMIDRAFT_SETTINGS_USER_AGENT;
    window.javascript_disabled = true;
    window.zoom_hotkeys_enabled = true;
    window.general_autofill_enabled = false;
    window.browser_extensions_enabled = true;
    return win32::run(std::move(context));
}

}  // namespace vitrail
