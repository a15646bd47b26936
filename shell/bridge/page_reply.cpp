#include "shell/bridge/page_reply.hpp"

#include <nlohmann/json.hpp>

namespace vitrail::bridge {

std::string ok_reply(std::string_view answer) {
    std::string reply;
    reply.reserve(answer.size() + 7);
    reply += "{\"ok\":";
    reply += answer;
    reply += '}';
    return reply;
}

std::string error_reply(std::string_view text) {
    // A text that is not UTF-8 (a key as a page sent it) is written with replacement characters,
    // never refused: the page must get its answer.
    return "{\"error\":" +
           nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
           "}";
}

std::string channel_reply(std::string_view id, bool bytes) {
    return "{\"channel\":\"" + std::string(id) + "\",\"bytes\":" + (bytes ? "true" : "false") + "}";
}

}  // namespace vitrail::bridge
