#include "shell/bridge/caller.hpp"

#include "support/text/quoted.hpp"
#include "support/url/url.hpp"

namespace vitrail::bridge {
namespace {

std::string refusal(std::string_view origin, std::string_view why) {
    return "The calling frame (origin " + lumi::text::quoted(origin) + ") " + std::string(why);
}

// The origin that the address itself names. A blob: address names the origin of the address
// inside it, which is not where the frame's document came from, so it names none here.
std::optional<std::string> own_origin_of(const lumi::url::Url& address) {
    const lumi::url::Origin origin = lumi::url::origin_of(address);
    if (origin.is_opaque() || origin.tuple->scheme != address.scheme) return std::nullopt;
    return origin.serialize();
}

// The own origin's scheme, host and port, compared as written: the lumidraft scheme is not
// special, so the standard gives its addresses no origin to compare. Where the origin is the
// page's own report (Windows), the address is the runtime's, so every part of it is checked.
bool is_own_page(const lumi::url::Url& address, std::string_view own_origin) {
    const auto own = lumi::url::parse_url(own_origin);
    return own && address.scheme == own->scheme &&
           lumi::url::host(address) == lumi::url::host(*own) && address.port == own->port &&
           !address.includes_credentials() && !address.has_opaque_path();
}

}  // namespace

std::expected<lumi::context::Caller, std::string> resolve_caller(const CallingFrame& frame) {
    const std::string_view origin = frame.origin;
    if (origin.empty() || origin == "null") {
        return std::unexpected(refusal(origin, "has an opaque origin"));
    }
    auto address = lumi::url::parse_url(frame.address);
    if (!address) return std::unexpected(refusal(origin, "has an address that does not parse"));

    if (!frame.own_pages_origin.empty() && origin == frame.own_pages_origin) {
        if (!is_own_page(*address, frame.own_pages_origin)) {
            return std::unexpected(refusal(origin, "is not one of the shell's own pages"));
        }
        return lumi::context::Caller{frame.window_label, frame.webview_label, frame.frame};
    }
    if (own_origin_of(*address) != origin) {
        return std::unexpected(refusal(origin, "is not at the origin of its address"));
    }
    return lumi::context::Caller{frame.window_label, frame.webview_label, frame.frame,
                                 std::move(*address)};
}

}  // namespace vitrail::bridge
