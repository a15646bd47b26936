// Which error page a failed load shows, from the error WebKit reports: the errors of GLib's
// network layer as a person waiting for the page would name them, and none for a load that did
// not fail but was cancelled or became a download.

#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

#include "shell/backends/gtk/load_failures.hpp"

namespace vitrail::gtk {
namespace {

struct Case {
    GQuark domain;
    int code;
    std::optional<PageFailure> failure;
};

TEST(LoadFailures, EachErrorShowsThePageThatNamesIt) {
    const Case cases[] = {
        {G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED, PageFailure::unreachable},
        {G_IO_ERROR, G_IO_ERROR_NETWORK_UNREACHABLE, PageFailure::unreachable},
        {G_IO_ERROR, G_IO_ERROR_HOST_UNREACHABLE, PageFailure::unreachable},
        {G_IO_ERROR, G_IO_ERROR_CONNECTION_CLOSED, PageFailure::unreachable},
        {G_IO_ERROR, G_IO_ERROR_TIMED_OUT, PageFailure::timed_out},
        {G_RESOLVER_ERROR, G_RESOLVER_ERROR_NOT_FOUND, PageFailure::name_not_found},
        {G_RESOLVER_ERROR, G_RESOLVER_ERROR_TEMPORARY_FAILURE, PageFailure::name_not_found},
        // A handshake that fails without a certificate to refuse is no safer to get past.
        {G_TLS_ERROR, G_TLS_ERROR_HANDSHAKE, PageFailure::certificate_refused},
        {G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED, PageFailure::load_failed},
        {WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_SHOW_URI, PageFailure::load_failed},
        {WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL, PageFailure::load_failed},
        // Not failures: WebKit shows nothing for them either.
        {WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED, std::nullopt},
        {WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE,
         std::nullopt},
        {WEBKIT_PLUGIN_ERROR, WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD, std::nullopt},
        // A code of one domain means nothing in another.
        {G_RESOLVER_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED, PageFailure::name_not_found},
        {WEBKIT_NETWORK_ERROR, G_IO_ERROR_TIMED_OUT, PageFailure::load_failed},
    };
    for (const Case& c : cases) {
        g_autoptr(GError) error = g_error_new_literal(c.domain, c.code, "failed");
        EXPECT_EQ(failure_of(*error), c.failure) << g_quark_to_string(c.domain) << " " << c.code;
    }
}

}  // namespace
}  // namespace vitrail::gtk
