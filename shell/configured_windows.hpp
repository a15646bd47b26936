#pragma once
// The set-up step that every backend runs once its event loop is ready: each window configured
// for creation is made, in the order of the configuration, and then the asset source prepares
// itself, on the loop's thread. The first window that cannot be made ends the step with its
// error, and the asset source is left alone.

#include <optional>

#include "context/config/window_settings.hpp"
#include "shell/shell.hpp"

namespace vitrail {

// `make_window(settings)` gives nothing, or the error that ends the step. `Application` is the
// backend's vitrail::Application, which holds the context.
template <class Application, class MakeWindow>
std::optional<ShellError> create_configured_windows(Application& application,
                                                    MakeWindow&& make_window) {
    for (const config::WindowSettings& settings : application.context.configuration.app.windows) {
        if (!settings.create) continue;
        if (std::optional<ShellError> error = make_window(settings)) return error;
    }
    lumi::assets::ApplicationHandle handle{application};
    application.context.asset_source->prepare_assets(handle);
    return std::nullopt;
}

}  // namespace vitrail
