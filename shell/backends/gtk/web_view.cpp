/*
 * Builds a window's web view: its WebKit settings, a fresh user content manager, the widget in the
 * profile's context, and a WebView record stored on the widget under record_key so that signal
 * handlers reach it through web_view_of. Policies, load-failure handling and the bridge are
 * attached after the record is linked. Loading is a separate, later step.
 */
#include "shell/backends/gtk/web_view.hpp"

#include "context/config/paths.hpp"
#include "shell/backends/gtk/colour.hpp"
#include "shell/backends/gtk/load_failures.hpp"
#include "shell/backends/gtk/web_view_bridge.hpp"
#include "shell/backends/gtk/web_view_policies.hpp"
#include "shell/error_page_background.hpp"
#include "shell/own_pages/asset_path.hpp"
#include "support/url/url.hpp"

namespace vitrail::gtk {
namespace {

constexpr const char* record_key = "vitrail-web-view";

#ifdef NDEBUG
// Developer tools default to on in builds without NDEBUG and off otherwise; a window's devtools
// setting overrides either.
constexpr bool devtools_by_default = false;
#else
constexpr bool devtools_by_default = true;
#endif

ObjectRef<WebKitSettings> web_settings_of(const config::WindowSettings& settings) {
    auto web_settings = adopt(webkit_settings_new());
    // Without a configured user agent, WebKit's own stays.
    if (settings.user_agent) {
        webkit_settings_set_user_agent(web_settings.get(), settings.user_agent->c_str());
    }
    webkit_settings_set_enable_developer_extras(web_settings.get(),
                                                settings.devtools.value_or(devtools_by_default));
    webkit_settings_set_enable_javascript(web_settings.get(), !settings.javascript_disabled);
    return web_settings;
}

// The one place where a web view's user content manager is made.
ObjectRef<WebKitUserContentManager> make_user_content_manager() {
    return adopt(webkit_user_content_manager_new());
}

// Painted until the page paints, and wherever the page leaves its background transparent.
void apply_background(WebKitWebView* widget, const config::WindowSettings& settings) {
    // Only a backdrop sets a colour; otherwise WebKit's default background stays.
    if (const std::optional<config::Color> backdrop = backdrop_of(settings)) {
        const GdkRGBA rgba = rgba_of(*backdrop);
        webkit_web_view_set_background_color(widget, &rgba);
    }
}

}  // namespace

WebView* web_view_of(WebKitWebView* widget) noexcept {
    return static_cast<WebView*>(g_object_get_data(G_OBJECT(widget), record_key));
}

void unlink_record(WebView& web_view) noexcept {
    g_object_set_data(G_OBJECT(web_view.widget), record_key, nullptr);
}

std::string first_address_of(const config::WebviewUrl& url) {
    if (const auto* external = std::get_if<config::ExternalUrl>(&url)) {
        return lumi::url::href(external->url);
    }
    // Parsed as a path below the origin, so whatever the path holds stays a path there.
    std::string path = config::text_of_path(std::get<config::AppPath>(url).path);
    while (path.starts_with('/')) path.erase(0, 1);
    // With leading slashes stripped, exactly one slash joins origin and path: "/index.html" and
    // "//index.html" give the same text as "index.html".
    const std::string text = std::string(own_pages_origin) + "/" + path;
    auto parsed = lumi::url::parse_url(text);
    // A path that does not parse falls back to the origin's root.
    return parsed ? lumi::url::href(*parsed) : std::string(own_pages_origin) + "/";
}

std::unique_ptr<WebView> make_web_view(Window& window, WebKitWebContext* context,
                                       const config::WindowSettings& settings,
                                       bridge::Bridge& bridge) {
    ObjectRef<WebKitUserContentManager> content_manager = make_user_content_manager();
    ObjectRef<WebKitSettings> web_settings = web_settings_of(settings);
    auto* widget = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                                "user-content-manager", content_manager.get(),
                                                "settings", web_settings.get(), nullptr));
    apply_background(widget, settings);
    auto web_view = std::make_unique<WebView>(WebView{
        .label = settings.label,
        .window = &window,
        .widget = widget,
        .content_manager = std::move(content_manager),
        .first_address = first_address_of(settings.url),
        .bridge = &bridge,
        .error_page_background = error_page_background_of(settings),
    });
    // Linked before the handlers below are connected, so any of them that fires finds the record.
    // attach_bridge also reads content_manager from the record, so it must follow the move above.
    g_object_set_data(G_OBJECT(widget), record_key, web_view.get());
    apply_web_view_policies(*web_view);
    watch_load_failures(*web_view);
    attach_bridge(*web_view);
    return web_view;
}

void load_first_address(WebView& web_view) {
    // Kept apart from make_web_view so the caller can place the widget before the first load
    // starts.
    webkit_web_view_load_uri(web_view.widget, web_view.first_address.c_str());
}

}  // namespace vitrail::gtk
