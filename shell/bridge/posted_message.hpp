#pragma once
// The envelopes of the bridge's transport where the page's script and the shell share no
// isolated world (WebView2's window.chrome.webview). The bridge script posts one text for each
// call:
//
//   {"frame": "<16 hex digits>", "call": <n>, "origin": <self.origin>, "message": "<text>"}
//
// `frame` is the script's random number for its document, `call` its number for the call,
// `origin` the frame's security origin as the script read it when the document was made, before
// any script of the page ran, and `message` the bridge message (page_message.hpp) as a text. The
// shell answers the frame that posted it, and sends it its events, as JSON messages:
//
//   {"frame": "<16 hex digits>", "call": <n>, "reply": "<reply text>"}
//   {"frame": "<16 hex digits>", "event": "<event text>"}
//
// The script takes only those that carry its own document's number. Who posted a call is the
// runtime's to say (its message event names the sending frame and its address); the origin
// written here can only make a frame be refused, never let it in (caller.hpp).

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace vitrail::bridge {

struct PostedCall {
    std::uint64_t frame = 0;
    std::uint64_t call = 0;
    std::string origin;
    std::string message;
};

// The envelope, or the error reply's text when the post is not one.
std::expected<PostedCall, std::string> read_posted_call(std::string_view text);

// The JSON message that carries `reply` (a reply text, page_reply.hpp) back to the call.
std::string reply_post(std::uint64_t frame, std::uint64_t call, std::string_view reply);

// The JSON message that carries `event` (an event text: {"event", "handler", "payload"}).
std::string event_post(std::uint64_t frame, std::string_view event);

}  // namespace vitrail::bridge
