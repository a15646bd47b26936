#pragma once
// The platform's base directories: the user's own and the application's, which live below the
// user's under the application identifier. Read within the call, from the platform's settings;
// the facet reports nothing back. Threading as facets.hpp says.

#include <optional>
#include <string>

namespace vitrail::host {

enum class BaseDirectory {
    // The application's, below the user's under the application identifier.
    app_data,
    app_local_data,
    app_config,
    app_cache,
    app_log,
    // The user's.
    home,
    desktop,
    documents,
    downloads,
    pictures,
    music,
    videos,
    templates,
    public_share,
    runtime,
    temp,
    fonts,
    cache,
    config,
    data,
    local_data,
    state,
};

class Directories {
public:
    virtual ~Directories() = default;
    // The directory's absolute path in UTF-8, or nothing where the platform knows none. Nothing
    // is created or looked at: the path is only worked out.
    virtual std::optional<std::string> resolve(BaseDirectory directory) = 0;
};

}  // namespace vitrail::host
