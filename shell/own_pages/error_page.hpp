#pragma once
// The application's own error page, shown in place of a page that a window cannot show: one plain
// HTML document, whole in itself (no script, no other resource), on the window's background with
// text in the colour that reads best on it, in French and in English. It says what failed, for
// which host, and offers a Retry link that loads the failed address again. The backend loads it
// under no origin of the application's (an opaque one), so the bridge grants it nothing; and
// since such a page may not open the application's own pages, Retry is offered for web
// addresses (http and https) alone. Every error page of the shell is made here.

#include <cstdint>
#include <string>

#include "shell/own_pages/text_colour.hpp"

namespace vitrail {

enum class PageFailure : std::uint8_t {
    unreachable,          // the connection was refused, or no route leads to the host
    name_not_found,       // the host's name could not be resolved
    timed_out,            // the host did not answer in time
    certificate_refused,  // the server's certificate was refused: never let through
    load_failed,          // any other failure of the load
    crashed,              // the web process kept crashing, past the reloads it is given
};

// Whether a page that failed so is loaded again by itself once the network is back: those that
// failed for lack of network. Its page says so.
constexpr bool waits_for_network(PageFailure failure) noexcept {
    return failure == PageFailure::unreachable || failure == PageFailure::name_not_found ||
           failure == PageFailure::timed_out;
}

struct ErrorPage {
    PageFailure failure = PageFailure::load_failed;
    std::string address{};  // what failed: shown, and what Retry loads
    Rgb background = white;
};

std::string error_page_html(const ErrorPage& page);

}  // namespace vitrail
