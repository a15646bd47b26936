#pragma once
// The web contexts of the application's web views. A web context carries one website data
// store (cookies, storage, cache) and its own network process, so web views whose settings ask
// for the same store share one: two stores on the same folder would fight over its files.

#include <webkit2/webkit2.h>

#include <compare>
#include <filesystem>
#include <map>
#include <string>

#include "context/config/window_settings.hpp"
#include "shell/backends/gtk/gobject_ref.hpp"

namespace vitrail {
class Application;
}

namespace vitrail::gtk {

// What tells one website data store from another.
struct WebProfileKey {
    bool ephemeral = false;
    std::filesystem::path data_directory{};  // empty for an ephemeral store
    std::filesystem::path cache_directory{};
    std::string proxy{};  // empty for the system's proxy settings
    friend auto operator<=>(const WebProfileKey&, const WebProfileKey&) = default;
};

// The store a window's settings ask for. An incognito window keeps nothing on disk; otherwise
// the data live in `dataDirectory`, by default in a folder named by the application identifier
// under the user's data directory, with the cache beside them (under the user's cache
// directory by default, in "cache" inside a configured data directory).
WebProfileKey web_profile_key(const config::WindowSettings& settings, std::string_view identifier,
                              const std::filesystem::path& user_data_directory,
                              const std::filesystem::path& user_cache_directory);

// Where a store on disk keeps its cookies: an SQLite file in its data directory.
std::filesystem::path cookie_file_of(const WebProfileKey& key);

struct WebProfiles {
    std::map<WebProfileKey, ObjectRef<WebKitWebContext>> contexts{};
};

// The web context for a window's settings, made on first use: its store (with its cookies, in
// memory alone for an ephemeral store), a TLS policy that fails every load with a certificate
// error, the web-process sandbox, the own-pages scheme, and its downloads handed to their windows
// (downloads.hpp).
WebKitWebContext* web_context_for(Application& application, const config::WindowSettings& settings);

}  // namespace vitrail::gtk
