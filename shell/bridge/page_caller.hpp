#pragma once
// Who is calling, from the calling frame's security origin and address as the bridge script's
// isolated world reported them. Page scripts cannot change either: the isolated world reads them
// through its own, untouched view of the frame.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "support/url/url_record.hpp"

namespace vitrail::bridge {

struct PageCaller {
    std::optional<lumi::url::Url> address;  // absent for one of the shell's own pages

    bool is_local() const noexcept { return !address.has_value(); }
};

// Local when the frame's origin is the own-pages origin and its address one of the own pages;
// Remote with the parsed address when the origin is not opaque and is exactly the origin of the
// address, taken from the address's own scheme, host and port. Everything else is refused with
// the reason: opaque origins (sandboxed frames, data: documents), and frames whose address is not
// where their origin comes from (about:srcdoc and about:blank, which inherit their parent's
// origin; blob: addresses).
std::expected<PageCaller, std::string> resolve_page_caller(std::string_view origin,
                                                           std::string_view href);

}  // namespace vitrail::bridge
