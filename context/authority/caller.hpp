#pragma once
// Who makes a call: the frame that sent it, as the shell's bridge determined it from what the
// backend reported of that frame. A caller is Local (one of the pages that the shell serves
// itself) or Remote (a page at its address). The access check reads the labels and the address;
// the shell's modules read all of it. Lent for the call: the labels are views.

#include <cstdint>
#include <optional>
#include <string_view>

#include "support/url/url_record.hpp"

namespace lumi::context {

struct Caller {
    std::string_view window_label;   // the window that holds the calling web view
    std::string_view webview_label;  // the calling web view's own label
    std::uint64_t frame = 0;         // the calling frame within its web view
    // Remote: the calling page's address, already parsed. Absent for Local.
    std::optional<lumi::url::Url> address{};

    bool is_local() const noexcept { return !address.has_value(); }
};

}  // namespace lumi::context
