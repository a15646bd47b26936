/*
 * Turns one window's configuration into the plain values the WebView2 runtime takes: the address
 * of the first page, the environment's data folder and Chromium arguments, the web view's
 * settings, and the default background colour. Each function reads only the settings and its own
 * arguments and returns a value, so they keep no state and may be called in any order.
 * own_pages_origin_of also feeds first_address_of whenever the window shows an application path
 * rather than an external URL.
 */
#include "shell/backends/win32/web_view_settings.hpp"

#include <algorithm>

#include "runtime/win32/wide_text.hpp"
#include "shell/own_pages/asset_path.hpp"
#include "support/url/url.hpp"

namespace vitrail::win32 {
namespace {

using lumi::rt::win32::utf8_to_utf16;

#ifdef NDEBUG
// Release builds start with developer tools off and debug builds with them on; page_settings_of
// uses this only when the window leaves devtools unset, and an explicit setting wins in either
// build.
constexpr bool devtools_by_default = false;
#else
constexpr bool devtools_by_default = true;
#endif

// The runtime's folder below the application's own.
constexpr const wchar_t* user_data_folder_name = L"EBWebView";

// Chromium takes the proxy as scheme, host and port; credentials would stand in the browser's
// command line for anyone to read, so they are left out.
// The path as UTF-8 with "/" between its names. Made from the native text: the standard
// library's own conversion would bring its whole locale machinery into the executable.
std::string text_of_path(const std::filesystem::path& path) {
    // Backslashes are swapped after the conversion, so a relative "pages\index.html" comes out as
    // "pages/index.html", the form own_page_address receives.
    std::string text = lumi::rt::win32::utf16_to_utf8(path.native());
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

std::wstring proxy_argument(const lumi::url::Url& proxy) {
    return utf8_to_utf16("--proxy-server=" + lumi::url::protocol(proxy) + "//" +
                         lumi::url::host(proxy));
}

}  // namespace

std::string own_pages_origin_of(const config::WindowSettings& settings) {
    return std::string(settings.use_https_scheme ? "https://" : "http://") +
           std::string(own_pages_host);
}

std::string first_address_of(const config::WindowSettings& settings) {
    // A window's url holds either an ExternalUrl or an AppPath; any other alternative would make
    // the std::get below throw std::bad_variant_access.
    if (const auto* external = std::get_if<config::ExternalUrl>(&settings.url)) {
        return lumi::url::href(external->url);
    }
    return own_page_address(own_pages_origin_of(settings),
                            text_of_path(std::get<config::AppPath>(settings.url).path));
}

EnvironmentSettings environment_settings_of(const config::WindowSettings& settings,
                                            std::string_view identifier,
                                            const std::wstring& local_app_data,
                                            const std::optional<std::wstring>& user_data_override) {
    EnvironmentSettings environment;
    // Precedence is the loader's override, then the configured data directory, then a folder under
    // local application data; with identifier "notes" the last gives local_app_data +
    // "\notes\EBWebView".
    if (user_data_override) {
        environment.user_data_folder = *user_data_override;
    } else if (settings.data_directory) {
        // make_preferred turns forward slashes into backslashes, so a configured "D:/data/app"
        // reaches the runtime as "D:\data\app".
        environment.user_data_folder =
            std::filesystem::path(*settings.data_directory).make_preferred().native();
    } else {
        environment.user_data_folder =
            local_app_data + L"\\" + utf8_to_utf16(identifier) + L"\\" + user_data_folder_name;
    }
    if (settings.proxy_url) environment.browser_arguments = proxy_argument(settings.proxy_url->url);
    // An empty string adds nothing, not even a blank; the blank is inserted only when a proxy
    // switch already stands first, giving "--proxy-server=... --extra".
    if (settings.additional_browser_args && !settings.additional_browser_args->empty()) {
        if (!environment.browser_arguments.empty()) environment.browser_arguments += L' ';
        environment.browser_arguments += utf8_to_utf16(*settings.additional_browser_args);
    }
    environment.in_private = settings.incognito;
    environment.browser_extensions = settings.browser_extensions_enabled;
    return environment;
}

PageSettings page_settings_of(const config::WindowSettings& settings) {
    PageSettings page;
    page.devtools = settings.devtools.value_or(devtools_by_default);
    page.scripts = !settings.javascript_disabled;
    page.zoom_control = settings.zoom_hotkeys_enabled;
    page.general_autofill = settings.general_autofill_enabled;
    if (settings.user_agent) page.user_agent = utf8_to_utf16(*settings.user_agent);
    return page;
}

std::optional<COREWEBVIEW2_COLOR> default_background_of(const config::WindowSettings& settings) {
    if (!settings.background_color && !settings.transparent) return std::nullopt;
    const config::Color colour = settings.background_color.value_or(config::Color{0, 0, 0, 0});
    // Only a transparent window whose colour has alpha 0 keeps alpha 0: transparent with no colour
    // gives {0,0,0,0}; a colour with alpha 128 on a transparent window, or any colour on an opaque
    // one, gives 255.
    const BYTE alpha = settings.transparent && colour.alpha == 0 ? 0 : 255;
    return COREWEBVIEW2_COLOR{alpha, colour.red, colour.green, colour.blue};
}

}  // namespace vitrail::win32
