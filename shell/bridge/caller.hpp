#pragma once
// Who is calling, from what the backend reports of the frame that sent a call: its labels, its
// identity, its security origin and its address. The backend takes them from the web engine,
// never from the message's text (on GTK, the relay in the isolated script world reads them
// through its own, untouched view of the frame; page scripts cannot change them).

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "context/authority/caller.hpp"
#include "shell/own_pages/asset_path.hpp"

namespace vitrail::bridge {

// The frame that sent a call, as the backend knows it. Lent for the call.
struct CallingFrame {
    std::string_view window_label;   // the window that holds the web view
    std::string_view webview_label;  // the web view's own label
    // The frame's identity within its web view, which the backend chooses and keeps for the
    // frame's document: channels and listeners are bound to it, and events for it go back to
    // the backend's delivery with it.
    std::uint64_t frame = 0;
    std::string_view origin;   // the frame's security origin, serialized ("null" when opaque)
    std::string_view address;  // the address of the frame's document
    // The origin of the shell's own pages for this frame, or empty where the backend cannot
    // vouch that a document at that origin came from the shell (such a frame is then checked as
    // any remote one). The Windows backend serves them under an origin of its own.
    std::string_view own_pages_origin = vitrail::own_pages_origin;
};

// Local when the frame's origin is its own-pages origin and its address one of the own pages;
// Remote with the parsed address when the origin is not opaque and is exactly the origin of the
// address, taken from the address's own scheme, host and port. Everything else is refused with
// the reason: opaque origins (sandboxed frames, data: documents), and frames whose address is not
// where their origin comes from (about:srcdoc and about:blank, which inherit their parent's
// origin; blob: addresses).
std::expected<lumi::context::Caller, std::string> resolve_caller(const CallingFrame& frame);

}  // namespace vitrail::bridge
