/*
 * Resolves the host module's base directories to paths through GLib's user-directory functions.
 * The application's directories join the application identifier onto the user's data, config,
 * cache or state directory; the special folders (desktop, documents, downloads and the rest) may
 * be unset, and then there is no answer. Every path is checked to be valid UTF-8 before it is
 * returned.
 */
#include "shell/backends/gtk/host/gtk_directories.hpp"

#include <glib.h>

#include "shell/backends/gtk/gobject_ref.hpp"
#include "shell/main_thread.hpp"

namespace vitrail::gtk {
namespace {

using host::BaseDirectory;

// GLib returns null for a special folder that is not set; the string it returns stays GLib's and
// is copied into the result.
std::optional<std::string> special(GUserDirectory directory) {
    const char* path = g_get_user_special_dir(directory);
    if (path == nullptr) return std::nullopt;
    return path;
}

// g_build_filename allocates the joined path, which GCharPtr frees once it has been copied: base
// "/home/u/.local/share" and name "app" give "/home/u/.local/share/app".
std::string below(const char* base, const std::string& name) {
    GCharPtr path(g_build_filename(base, name.c_str(), nullptr));
    return path.get();
}

}  // namespace

std::optional<std::string> GtkDirectories::resolve(BaseDirectory directory) {
    expect_main_thread();
    std::optional<std::string> path;
    switch (directory) {
        // Both data kinds share one path here, as data and local_data do below.
        case BaseDirectory::app_data:
        case BaseDirectory::app_local_data:
            path = below(g_get_user_data_dir(), identifier_);
            break;
        case BaseDirectory::app_config:
            path = below(g_get_user_config_dir(), identifier_);
            break;
        case BaseDirectory::app_cache:
            path = below(g_get_user_cache_dir(), identifier_);
            break;
        case BaseDirectory::app_log:
            // Two levels below the state directory: with identifier "app" this is
            // ".../state/app/logs".
            path = below(below(g_get_user_state_dir(), identifier_).c_str(), "logs");
            break;
        case BaseDirectory::home:
            path = g_get_home_dir();
            break;
        case BaseDirectory::desktop:
            path = special(G_USER_DIRECTORY_DESKTOP);
            break;
        case BaseDirectory::documents:
            path = special(G_USER_DIRECTORY_DOCUMENTS);
            break;
        case BaseDirectory::downloads:
            path = special(G_USER_DIRECTORY_DOWNLOAD);
            break;
        case BaseDirectory::pictures:
            path = special(G_USER_DIRECTORY_PICTURES);
            break;
        case BaseDirectory::music:
            path = special(G_USER_DIRECTORY_MUSIC);
            break;
        case BaseDirectory::videos:
            path = special(G_USER_DIRECTORY_VIDEOS);
            break;
        case BaseDirectory::templates:
            path = special(G_USER_DIRECTORY_TEMPLATES);
            break;
        case BaseDirectory::public_share:
            path = special(G_USER_DIRECTORY_PUBLIC_SHARE);
            break;
        case BaseDirectory::runtime:
            path = g_get_user_runtime_dir();
            break;
        case BaseDirectory::temp:
            path = g_get_tmp_dir();
            break;
        case BaseDirectory::fonts:
            // Fonts sit below the user's data directory without the identifier, so they are shared
            // with other programs.
            path = below(g_get_user_data_dir(), "fonts");
            break;
        case BaseDirectory::cache:
            path = g_get_user_cache_dir();
            break;
        case BaseDirectory::config:
            path = g_get_user_config_dir();
            break;
        case BaseDirectory::data:
        case BaseDirectory::local_data:
            path = g_get_user_data_dir();
            break;
        case BaseDirectory::state:
            path = g_get_user_state_dir();
            break;
    }
    // Names reach the page as JSON text, which must be UTF-8; a directory whose name is not has
    // no answer rather than a wrong one.
    if (path && !g_utf8_validate(path->data(), static_cast<gssize>(path->size()), nullptr))
        return std::nullopt;
    // An unset special folder reaches here as nullopt and passes through unchanged.
    return path;
}

}  // namespace vitrail::gtk
