/*
 * Maps a window's settings to a WebProfileKey and keeps one WebKit web context per distinct key in
 * the application's profile map, building each on first request. Building first creates the
 * website data manager, ephemeral or on the key's directories, and sets its TLS policy, proxy and
 * cookie file. It then makes the context, turns on the sandbox, and registers the own-pages scheme
 * and download watching.
 */
#include "shell/backends/gtk/web_profiles.hpp"

#include <utility>

#include "shell/backends/gtk/application.hpp"
#include "shell/backends/gtk/downloads.hpp"
#include "shell/backends/gtk/own_pages_scheme.hpp"
#include "support/url/url.hpp"

namespace vitrail::gtk {
namespace {

namespace fs = std::filesystem;

ObjectRef<WebKitWebsiteDataManager> make_data_manager(const WebProfileKey& key) {
    // Ephemeral keys carry no directories, so none are passed.
    if (key.ephemeral) return adopt(webkit_website_data_manager_new_ephemeral());
    const std::string data = key.data_directory.string();
    const std::string cache = key.cache_directory.string();
    return adopt(WEBKIT_WEBSITE_DATA_MANAGER(
        g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", data.c_str(),
                     "base-cache-directory", cache.c_str(), nullptr)));
}

// WebKit keeps cookies in memory unless it is given a file: without one, a page's login would
// end with the process while its local storage stays. The cookie policy stays WebKit's own
// (no third-party cookies).
void keep_cookies(WebKitWebsiteDataManager* manager, const WebProfileKey& key) {
    if (key.ephemeral) return;
    const std::string file = cookie_file_of(key).string();
    webkit_cookie_manager_set_persistent_storage(
        webkit_website_data_manager_get_cookie_manager(manager), file.c_str(),
        WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
}

void apply_proxy(WebKitWebsiteDataManager* manager, const std::string& proxy) {
    // An empty proxy leaves the manager's default proxy settings in place. A set one applies to
    // every host, since no ignore list is given.
    if (proxy.empty()) return;
    g_autoptr(WebKitNetworkProxySettings) settings =
        webkit_network_proxy_settings_new(proxy.c_str(), nullptr);
    webkit_website_data_manager_set_network_proxy_settings(
        manager, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
}

ObjectRef<WebKitWebContext> make_web_context(Application& application, const WebProfileKey& key) {
    ObjectRef<WebKitWebsiteDataManager> manager = make_data_manager(key);
    // A certificate error ends the load (with the application's error page, load_failures.hpp);
    // nothing asks the user, and nothing lets it through.
    webkit_website_data_manager_set_tls_errors_policy(manager.get(), WEBKIT_TLS_ERRORS_POLICY_FAIL);
    apply_proxy(manager.get(), key.proxy);
    keep_cookies(manager.get(), key);
    // The manager is fully configured before the context is built on it.
    auto context = adopt(webkit_web_context_new_with_website_data_manager(manager.get()));
    // Before the first web process starts: the sandbox cannot be turned on later.
    webkit_web_context_set_sandbox_enabled(context.get(), TRUE);
    register_own_pages_scheme(context.get(), application);
    watch_downloads(context.get());
    return context;
}

}  // namespace

WebProfileKey web_profile_key(const config::WindowSettings& settings, std::string_view identifier,
                              const fs::path& user_data_directory,
                              const fs::path& user_cache_directory) {
    WebProfileKey key;
    // The proxy is recorded before the incognito return. So incognito windows with different
    // proxies get separate ephemeral contexts, while those with the same proxy share one.
    if (settings.proxy_url) key.proxy = lumi::url::href(settings.proxy_url->url);
    if (settings.incognito) {
        key.ephemeral = true;
        return key;
    }
    // Example: identifier "app" with user directories "/u/share" and "/u/cache" gives
    // "/u/share/app" and "/u/cache/app"; a configured "/d" gives "/d" and "/d/cache".
    if (settings.data_directory) {
        key.data_directory = *settings.data_directory;
        key.cache_directory = *settings.data_directory / "cache";
    } else {
        key.data_directory = user_data_directory / identifier;
        key.cache_directory = user_cache_directory / identifier;
    }
    return key;
}

// keep_cookies never calls this for an ephemeral key, whose empty directory would give a bare
// relative name.
fs::path cookie_file_of(const WebProfileKey& key) { return key.data_directory / "cookies.sqlite"; }

WebKitWebContext* web_context_for(Application& application,
                                  const config::WindowSettings& settings) {
    WebProfileKey key = web_profile_key(settings, application.context.configuration.identifier,
                                        g_get_user_data_dir(), g_get_user_cache_dir());
    // Keys compare field by field, so two windows share a context only when ephemerality, both
    // directories and the proxy all match.
    auto found = application.profiles.contexts.find(key);
    if (found == application.profiles.contexts.end()) {
        ObjectRef<WebKitWebContext> context = make_web_context(application, key);
        // The key is moved only after make_web_context has used it. The map owns the context, and
        // the returned pointer borrows it.
        found = application.profiles.contexts.emplace(std::move(key), std::move(context)).first;
    }
    return found->second.get();
}

}  // namespace vitrail::gtk
