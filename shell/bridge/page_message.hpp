#pragma once
// The message that the bridge script posts for each call, and its reader. The format is defined
// here and documented in shell/README.md ("Bridge messages"):
//
//   {"invoke_key": "<64 hex digits>", "command": "plugin:window|inner_size",
//    "args": {...}, "body": "<base64>"}
//
// "args" (a JSON object) and "body" (the call's one binary argument) may be left out; the other
// two fields are required, and no other field is allowed. Who sent the message is never in it:
// the backend reports the calling frame beside it (caller.hpp). The reader only checks the form;
// whether the key and the command are acceptable is the bridge's to decide.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace vitrail::bridge {

// Larger messages are refused unread. Arguments are small; the limit leaves room for a binary
// body of about 12 MiB (it travels as base64).
inline constexpr std::size_t max_message_bytes = std::size_t{16} << 20;

// Deeper messages are refused, so that nothing later (an event payload written out for the
// pages) recurses without bound.
inline constexpr int max_message_depth = 64;

struct PageMessage {
    std::string invoke_key;
    std::string command;
    nlohmann::json args = nlohmann::json::object();
    std::vector<std::uint8_t> body;
};

// The message, or the English text of what is wrong with it.
std::expected<PageMessage, std::string> read_page_message(std::string_view text);

}  // namespace vitrail::bridge
