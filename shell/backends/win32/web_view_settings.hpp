#pragma once
// How a window's settings become the runtime's: the environment's user data folder and browser
// arguments, the controller's profile and background, the web view's settings, and the address
// of its first page.

#include <optional>
#include <string>
#include <string_view>

#include "context/config/window_settings.hpp"
#include "shell/backends/win32/webview2.hpp"

namespace vitrail::win32 {

// The own pages on Windows: a host that never leaves the machine, answered by a web-resource
// filter before any request is made.
inline constexpr std::string_view own_pages_host = "lumidraft.localhost";

// "http://lumidraft.localhost", or "https://..." when the window asks for the https scheme.
std::string own_pages_origin_of(const config::WindowSettings& settings);

// An external URL as it is; an application path below the own-pages origin.
std::string first_address_of(const config::WindowSettings& settings);

struct EnvironmentSettings {
    std::wstring user_data_folder;
    std::wstring browser_arguments;  // Chromium switches, separated by blanks
    bool in_private = false;         // an InPrivate profile: nothing is kept on disk
    bool browser_extensions = false;
};

// `local_app_data` is the user's local application data folder; `user_data_override` the
// loader's override, which wins over everything.
EnvironmentSettings environment_settings_of(const config::WindowSettings& settings,
                                            std::string_view identifier,
                                            const std::wstring& local_app_data,
                                            const std::optional<std::wstring>& user_data_override);

// What goes onto the web view's ICoreWebView2Settings.
struct PageSettings {
    bool devtools = false;
    bool scripts = true;
    bool zoom_control = false;  // the user's zoom keys and Ctrl with the wheel
    bool general_autofill = true;
    std::optional<std::wstring> user_agent;
    friend bool operator==(const PageSettings&, const PageSettings&) = default;
};

PageSettings page_settings_of(const config::WindowSettings& settings);

// What the web view paints before the page does: the configured colour, opaque unless the
// window is transparent (the runtime takes alpha 0 or 255 only); a transparent window without
// one shows through; nothing leaves the runtime's own.
std::optional<COREWEBVIEW2_COLOR> default_background_of(const config::WindowSettings& settings);

}  // namespace vitrail::win32
