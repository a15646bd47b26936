#include "shell/backends/gtk/load_failures.hpp"

#include <webkit2/webkit2.h>

#include <array>
#include <utility>

#include "shell/backends/gtk/web_view.hpp"

namespace vitrail::gtk {
namespace {

// What a failure of GLib's network layer means for the person who waits for the page.
struct NetworkFailure {
    GIOErrorEnum code;
    PageFailure failure;
};

constexpr std::array<NetworkFailure, 7> network_failures{{
    {G_IO_ERROR_TIMED_OUT, PageFailure::timed_out},
    {G_IO_ERROR_CONNECTION_REFUSED, PageFailure::unreachable},
    {G_IO_ERROR_NETWORK_UNREACHABLE, PageFailure::unreachable},
    {G_IO_ERROR_HOST_UNREACHABLE, PageFailure::unreachable},
    {G_IO_ERROR_CONNECTION_CLOSED, PageFailure::unreachable},
    {G_IO_ERROR_NOT_CONNECTED, PageFailure::unreachable},
    {G_IO_ERROR_BROKEN_PIPE, PageFailure::unreachable},
}};

// The loads that end without failing: WebKit shows nothing for them either.
bool is_no_failure(const GError& error) noexcept {
    return (error.domain == WEBKIT_NETWORK_ERROR && error.code == WEBKIT_NETWORK_ERROR_CANCELLED) ||
           (error.domain == WEBKIT_POLICY_ERROR &&
            error.code == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
           (error.domain == WEBKIT_PLUGIN_ERROR &&
            error.code == WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD);
}

gboolean on_load_failed(WebKitWebView* widget, WebKitLoadEvent, const char* address,
                        const GError* error, gpointer) {
    WebView* web_view = web_view_of(widget);
    const std::optional<PageFailure> failure = failure_of(*error);
    if (web_view == nullptr || !failure) return FALSE;
    show_error_page(*web_view, *failure, address != nullptr ? address : "");
    return TRUE;
}

// The data store's policy has failed the load already; this only says so, in place of WebKit's
// page, and nothing here can allow the certificate.
gboolean on_load_failed_with_tls_errors(WebKitWebView* widget, const char* address,
                                        GTlsCertificate*, GTlsCertificateFlags, gpointer) {
    WebView* web_view = web_view_of(widget);
    if (web_view == nullptr) return FALSE;
    show_error_page(*web_view, PageFailure::certificate_refused, address != nullptr ? address : "");
    return TRUE;
}

}  // namespace

std::optional<PageFailure> failure_of(const GError& error) noexcept {
    if (is_no_failure(error)) return std::nullopt;
    if (error.domain == G_RESOLVER_ERROR) return PageFailure::name_not_found;
    if (error.domain == G_TLS_ERROR) return PageFailure::certificate_refused;
    if (error.domain == G_IO_ERROR) {
        for (const NetworkFailure& known : network_failures) {
            if (error.code == known.code) return known.failure;
        }
    }
    return PageFailure::load_failed;
}

void show_error_page(WebView& web_view, PageFailure failure, std::string address) {
    const std::string html = error_page_html(
        {.failure = failure, .address = address, .background = web_view.error_page_background});
    web_view.failed_load = FailedLoad{failure, std::move(address)};
    // Under no origin of the application's (WebKit gives it an opaque one), so the bridge grants
    // it nothing; its own load is no navigation of the page's.
    web_view.error_page_loading = true;
    webkit_web_view_load_html(web_view.widget, html.c_str(), nullptr);
}

void load_again_with_network(WebView& web_view) {
    if (!web_view.failed_load || !waits_for_network(web_view.failed_load->failure)) return;
    // Taken at once: a second report of the network before the load starts loads nothing more.
    const std::string address = std::exchange(web_view.failed_load, std::nullopt)->address;
    webkit_web_view_load_uri(web_view.widget, address.c_str());
}

void watch_load_failures(WebView& web_view) {
    g_signal_connect(web_view.widget, "load-failed", G_CALLBACK(on_load_failed), nullptr);
    g_signal_connect(web_view.widget, "load-failed-with-tls-errors",
                     G_CALLBACK(on_load_failed_with_tls_errors), nullptr);
}

}  // namespace vitrail::gtk
