#pragma once
// The replies that go back to the bridge script, one JSON text each (documented in
// shell/README.md, "Bridge messages"):
//
//   {"ok": <answer>}                      the command's JSON answer
//   {"error": "<text>"}                   the call failed or was refused; the text is the message
//                                         of the Error that the page's Promise rejects with
//   {"channel": "<id>", "bytes": <bool>}  the answer waits in a channel: bytes (for a Uint8Array)
//                                         or the text of a JSON answer
//
// The channel-data fetch is answered {"ok": "<base64>"} for bytes and {"ok": <answer>} for JSON.
// The bridge script takes the texts by their exact beginnings ({"channel": and {"ok":) and hands
// the others on to the page as they stand, so they are written without spaces.

#include <string>
#include <string_view>

namespace vitrail::bridge {

// `answer` is a JSON text.
std::string ok_reply(std::string_view answer);
std::string error_reply(std::string_view text);
std::string channel_reply(std::string_view id, bool bytes);

}  // namespace vitrail::bridge
