/*
 * Builds the reply texts by hand, without spaces, so the bridge script can match their exact
 * beginnings; only the error text is escaped, through json_text.
 */
#include "shell/bridge/page_reply.hpp"

#include <nlohmann/json.hpp>

#include "shell/modules/json_text.hpp"

namespace vitrail::bridge {

std::string ok_reply(std::string_view answer) {
    std::string reply;
    // Seven is the six characters of {"ok": plus the closing brace.
    reply.reserve(answer.size() + 7);
    reply += "{\"ok\":";
    reply += answer;
    reply += '}';
    return reply;
}

std::string error_reply(std::string_view text) {
    return "{\"error\":" + modules::json_text(text) + "}";
}

std::string channel_reply(std::string_view id, bool bytes) {
    return "{\"channel\":\"" + std::string(id) + "\",\"bytes\":" + (bytes ? "true" : "false") + "}";
}

}  // namespace vitrail::bridge
