#pragma once
// The application's identity, fixed when the executable is built. The product name and the
// identifier are this application's own; the build passes the version text (the project's
// version), and the maker's host comes from LUMIDRAFT_HOST. A test build may pass a window address
// or a version text of its own to drive the failure roads, one of the application's own pages
// for the window to open, or an incognito window; nothing here is read at run time.

#include <string_view>

#include "context/config/window_settings.hpp"

#ifndef LUMIDRAFT_WINDOW_ADDRESS
#define LUMIDRAFT_WINDOW_ADDRESS "https://" LUMIDRAFT_HOST "/lumidraft.php"
#endif
#ifndef LUMIDRAFT_WINDOW_PAGE
#define LUMIDRAFT_WINDOW_PAGE ""
#endif
#ifndef LUMIDRAFT_WINDOW_INCOGNITO
#define LUMIDRAFT_WINDOW_INCOGNITO false
#endif

namespace lumi::context::identity {

inline constexpr std::string_view product_name = "Lumidraft Quorvane";
inline constexpr std::string_view version_text = LUMIDRAFT_VERSION_TEXT;
inline constexpr std::string_view identifier = "com.quorvane.lumidraft";
inline constexpr std::string_view window_address = LUMIDRAFT_WINDOW_ADDRESS;
// When not empty, the window opens this application path instead of the address.
inline constexpr std::string_view window_page = LUMIDRAFT_WINDOW_PAGE;
// Whether the window keeps its website data in memory alone.
inline constexpr bool window_incognito = LUMIDRAFT_WINDOW_INCOGNITO;
inline constexpr std::string_view frontend_directory = "../dist";

inline constexpr std::string_view authors = "Cordewalline";
inline constexpr std::string_view description = "Client desktop Vitrail pour Quorvane Lumidraft";
inline constexpr std::string_view package_name = "lumidraft-desktop";

inline constexpr std::string_view bundle_icons[] = {
    "icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
    "icons/icon.icns", "icons/icon.ico",
};

// The description names the shell by the name its default window title carries.
static_assert(description.substr(15, vitrail::config::shell_name.size()) ==
              vitrail::config::shell_name);

constexpr bool is_reverse_domain_identifier(std::string_view text) {
    std::size_t stops = 0;
    for (const char c : text) {
        if (c == '.') {
            ++stops;
        } else if (!(c >= 'a' && c <= 'z')) {
            return false;
        }
    }
    return text.starts_with("com.") && stops == 2 && !text.ends_with('.') &&
           text.find("..") == std::string_view::npos;
}
static_assert(identifier.size() == 22 && is_reverse_domain_identifier(identifier));

}  // namespace lumi::context::identity
