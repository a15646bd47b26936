// Reading a bridge message. The parse runs with a callback that watches the depth and the
// top-level field names as they come, so that a message nested too deeply is never built and a
// field sent twice is noticed (the parsed object would silently keep only one of them).

#include "shell/bridge/page_message.hpp"

#include <array>
#include <optional>

#include "shell/bridge/hex.hpp"
#include "support/base64/base64.hpp"
#include "support/text/quoted.hpp"

namespace vitrail::bridge {
namespace {

using nlohmann::json;

enum class Field : std::uint8_t { invoke_key, origin, href, frame, command, args, body };

constexpr std::array<std::string_view, 7> field_names = {"invoke_key", "origin", "href", "frame",
                                                         "command",    "args",   "body"};

std::optional<Field> field_named(std::string_view name) {
    for (std::size_t i = 0; i < field_names.size(); ++i) {
        if (field_names[i] == name) return static_cast<Field>(i);
    }
    return std::nullopt;
}

std::string field_error(Field field, std::string_view what) {
    return "The bridge message's field \"" + std::string(field_names[static_cast<int>(field)]) +
           "\" " + std::string(what);
}

// What the parse callback saw that the parsed value no longer shows.
struct Watch {
    bool too_deep = false;
    std::optional<std::string> repeated_field;
    unsigned seen = 0;  // one bit per known field
};

std::expected<json, std::string> parse(std::string_view text) {
    Watch watch;
    auto callback = [&watch](int depth, json::parse_event_t event, json& parsed) {
        using enum json::parse_event_t;
        if ((event == object_start || event == array_start) && depth >= max_message_depth) {
            watch.too_deep = true;
            return false;  // drops the container instead of building it
        }
        if (event == key && depth == 1) {
            if (const auto field = field_named(parsed.get_ref<const std::string&>())) {
                const unsigned bit = 1u << static_cast<int>(*field);
                if ((watch.seen & bit) != 0 && !watch.repeated_field) {
                    watch.repeated_field = parsed.get<std::string>();
                }
                watch.seen |= bit;
            }
        }
        return true;
    };
    json value;
    try {
        value = json::parse(text, callback);
    } catch (const json::parse_error& error) {
        return std::unexpected("The bridge message is not JSON (error at byte " +
                               std::to_string(error.byte) + ")");
    } catch (const json::out_of_range&) {
        // A number too large for a double ("1e999") is valid JSON that no value can hold.
        return std::unexpected("The bridge message holds a number too large to read");
    }
    if (watch.too_deep) {
        return std::unexpected("The bridge message is nested more than " +
                               std::to_string(max_message_depth) + " levels deep");
    }
    if (watch.repeated_field) {
        return std::unexpected("The bridge message has the field " +
                               lumi::text::quoted(*watch.repeated_field) + " more than once");
    }
    return value;
}

// Moves the text of a string field into `target`.
std::optional<std::string> read_text(json& value, Field field, std::string& target) {
    if (!value.is_string()) return field_error(field, "must be a string");
    target = std::move(value.get_ref<std::string&>());
    return std::nullopt;
}

std::optional<std::string> read_frame(const json& value, std::uint64_t& target) {
    const auto frame =
        value.is_string() ? parse_hex64(value.get_ref<const std::string&>()) : std::nullopt;
    if (!frame) return field_error(Field::frame, "must be 16 lowercase hexadecimal digits");
    target = *frame;
    return std::nullopt;
}

std::optional<std::string> read_args(json& value, json& target) {
    if (!value.is_object()) return field_error(Field::args, "must be an object");
    target = std::move(value);
    return std::nullopt;
}

std::optional<std::string> read_body(const json& value, std::vector<std::uint8_t>& target) {
    auto bytes = value.is_string() ? lumi::base64::decode(value.get_ref<const std::string&>())
                                   : std::nullopt;
    if (!bytes) return field_error(Field::body, "must be a base64 text");
    target = std::move(*bytes);
    return std::nullopt;
}

// The error of the field's value, if it has one.
std::optional<std::string> read_field(PageMessage& message, Field field, json& value) {
    switch (field) {
        case Field::invoke_key:
            return read_text(value, field, message.invoke_key);
        case Field::origin:
            return read_text(value, field, message.origin);
        case Field::href:
            return read_text(value, field, message.href);
        case Field::frame:
            return read_frame(value, message.frame);
        case Field::command:
            return read_text(value, field, message.command);
        case Field::args:
            return read_args(value, message.args);
        case Field::body:
            return read_body(value, message.body);
    }
    return std::nullopt;
}

constexpr unsigned required_fields =
    (1u << static_cast<int>(Field::invoke_key)) | (1u << static_cast<int>(Field::origin)) |
    (1u << static_cast<int>(Field::href)) | (1u << static_cast<int>(Field::frame)) |
    (1u << static_cast<int>(Field::command));

}  // namespace

std::expected<PageMessage, std::string> read_page_message(std::string_view text) {
    if (text.size() > max_message_bytes) {
        return std::unexpected("The bridge message is " + std::to_string(text.size()) +
                               " bytes long; the limit is " + std::to_string(max_message_bytes));
    }
    auto parsed = parse(text);
    if (!parsed) return std::unexpected(std::move(parsed.error()));
    if (!parsed->is_object()) return std::unexpected("The bridge message must be a JSON object");

    PageMessage message;
    unsigned present = 0;
    for (auto& [name, value] : parsed->items()) {
        const auto field = field_named(name);
        if (!field)
            return std::unexpected("The bridge message has an unknown field " +
                                   lumi::text::quoted(name));
        if (auto error = read_field(message, *field, value))
            return std::unexpected(std::move(*error));
        present |= 1u << static_cast<int>(*field);
    }
    for (std::size_t i = 0; i < field_names.size(); ++i) {
        const unsigned bit = 1u << i;
        if ((required_fields & bit) != 0 && (present & bit) == 0) {
            return std::unexpected("The bridge message has no field \"" +
                                   std::string(field_names[i]) + "\"");
        }
    }
    return message;
}

}  // namespace vitrail::bridge
