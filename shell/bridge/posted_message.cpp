/*
 * Reads the envelope that the bridge script posts around each call, and writes the envelopes that
 * carry replies and events back to a frame. Any flaw in a post gets the same fixed error text.
 * Replies and events are built by hand, with the frame given by hex64_text and the inner text
 * escaped as a JSON string.
 */
#include "shell/bridge/posted_message.hpp"

#include <nlohmann/json.hpp>

#include "shell/bridge/hex.hpp"
#include "shell/bridge/page_message.hpp"
#include "shell/modules/json_text.hpp"

namespace vitrail::bridge {
namespace {

using nlohmann::json;

constexpr const char* not_an_envelope =
    "The bridge message must come in the bridge script's envelope: an object with the text "
    "\"frame\" (16 lowercase hexadecimal digits), the whole number \"call\", and the texts "
    "\"origin\" and \"message\"";

// A bridge message written as a JSON text: each byte may take up to six (\u0000).
constexpr std::size_t max_posted_bytes = 6 * max_message_bytes + 4096;

// The largest whole number that a page's script counts to exactly.
constexpr std::uint64_t max_call = (std::uint64_t{1} << 53) - 1;

const json* text_field(const json& envelope, const char* name) {
    const auto found = envelope.find(name);
    return found != envelope.end() && found->is_string() ? &*found : nullptr;
}

}  // namespace

std::expected<PostedCall, std::string> read_posted_call(std::string_view text) {
    // Oversized texts are refused before parsing, so a huge post costs no parse.
    if (text.size() > max_posted_bytes) return std::unexpected(not_an_envelope);
    // With exceptions off, malformed JSON yields a discarded value, which the is_object test then
    // refuses.
    const json envelope = json::parse(text, nullptr, false);
    // Exactly four fields, together with the four lookups below, leave no room for an extra field.
    if (!envelope.is_object() || envelope.size() != 4) return std::unexpected(not_an_envelope);
    const json* frame = text_field(envelope, "frame");
    const json* origin = text_field(envelope, "origin");
    const json* message = text_field(envelope, "message");
    const auto call = envelope.find("call");
    const auto frame_number =
        frame != nullptr ? parse_hex64(frame->get_ref<const std::string&>()) : std::nullopt;
    // A negative or fractional call fails is_number_unsigned, and one above 2^53 - 1 is refused
    // because the script could not have counted to it exactly.
    if (!frame_number || origin == nullptr || message == nullptr || call == envelope.end() ||
        !call->is_number_unsigned() || call->get<std::uint64_t>() > max_call) {
        return std::unexpected(not_an_envelope);
    }
    return PostedCall{*frame_number, call->get<std::uint64_t>(), origin->get<std::string>(),
                      message->get<std::string>()};
}

std::string reply_post(std::uint64_t frame, std::uint64_t call, std::string_view reply) {
    return "{\"frame\":\"" + hex64_text(frame) + "\",\"call\":" + std::to_string(call) +
           ",\"reply\":" + modules::json_text(reply) + "}";
}

std::string event_post(std::uint64_t frame, std::string_view event) {
    return "{\"frame\":\"" + hex64_text(frame) + "\",\"event\":" + modules::json_text(event) + "}";
}

}  // namespace vitrail::bridge
