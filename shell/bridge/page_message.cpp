// Reading a bridge message. The parse builds the value through a SAX handler that watches the
// depth and the top-level field names as they come, so that a message nested too deeply stops
// the parse before anything deeper is built, and a field sent twice is noticed (the parsed
// object would silently keep only one of them).

#include "shell/bridge/page_message.hpp"

#include <array>
#include <optional>

#include "support/base64/base64.hpp"
#include "support/text/quoted.hpp"

namespace vitrail::bridge {
namespace {

using nlohmann::json;

enum class Field : std::uint8_t { invoke_key, command, args, body };

constexpr std::array<std::string_view, 4> field_names = {"invoke_key", "command", "args", "body"};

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

// Builds the value through the library's public SAX interface, and watches what the built value
// no longer shows. A handler of our own is far cheaper than a parse callback, which is called
// through a std::function for every value; texts and names are moved into the value, not copied.
class WatchingBuilder {
public:
    explicit WatchingBuilder(json& result) : result_(result) {}

    bool null() { return put(nullptr) != nullptr; }
    bool boolean(bool value) { return put(value) != nullptr; }
    bool number_integer(json::number_integer_t value) { return put(value) != nullptr; }
    bool number_unsigned(json::number_unsigned_t value) { return put(value) != nullptr; }
    bool number_float(json::number_float_t value, const json::string_t&) {
        return put(value) != nullptr;
    }
    bool string(json::string_t& value) { return put(std::move(value)) != nullptr; }
    bool binary(json::binary_t& value) { return put(json::binary(std::move(value))) != nullptr; }

    bool start_object(std::size_t) { return enter(json::value_t::object); }
    bool start_array(std::size_t) { return enter(json::value_t::array); }
    bool end_object() { return leave(); }
    bool end_array() { return leave(); }

    // The next value goes under this name of the open object.
    bool key(json::string_t& name) {
        if (open_.size() == 1) note_field(name);
        member_ = &(*open_.back())[std::move(name)];
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const json::exception& error) {
        // 406: a number too large for a double ("1e999"), valid JSON that no value can hold.
        error_ = error.id == 406 ? "The bridge message holds a number too large to read"
                                 : "The bridge message is not JSON (error at byte " +
                                       std::to_string(position) + ")";
        return false;
    }

    // What was wrong with the text, once the parse is over.
    std::optional<std::string> error() const {
        if (too_deep_) {
            return "The bridge message is nested more than " + std::to_string(max_message_depth) +
                   " levels deep";
        }
        if (error_) return error_;
        if (repeated_field_) {
            return "The bridge message has the field " + lumi::text::quoted(*repeated_field_) +
                   " more than once";
        }
        return std::nullopt;
    }

private:
    // Places a value: the whole result, the next element of the open array, or the member of the
    // open object that the last key named. Answers where it went.
    template <class Value>
    json* put(Value&& value) {
        if (open_.empty()) {
            result_ = json(std::forward<Value>(value));
            return &result_;
        }
        json& container = *open_.back();
        if (container.is_array()) {
            container.emplace_back(std::forward<Value>(value));
            return &container.back();
        }
        *member_ = json(std::forward<Value>(value));
        return member_;
    }

    // A container one level deeper than allowed ends the parse, so nothing deeper is built.
    bool enter(json::value_t kind) {
        if (static_cast<int>(open_.size()) >= max_message_depth) {
            too_deep_ = true;
            return false;
        }
        open_.push_back(put(kind));
        return true;
    }

    bool leave() {
        open_.pop_back();
        return true;
    }

    void note_field(const std::string& name) {
        const auto field = field_named(name);
        if (!field) return;
        const unsigned bit = 1u << static_cast<int>(*field);
        if ((seen_ & bit) != 0 && !repeated_field_) repeated_field_ = name;
        seen_ |= bit;
    }

    json& result_;
    std::vector<json*> open_;  // the containers being filled, innermost last
    json* member_ = nullptr;   // where the open object's next value goes
    bool too_deep_ = false;
    std::optional<std::string> error_;
    std::optional<std::string> repeated_field_;
    unsigned seen_ = 0;  // one bit per known field
};

std::expected<json, std::string> parse(std::string_view text) {
    json value;
    WatchingBuilder builder(value);
    json::sax_parse(text.begin(), text.end(), &builder);
    if (auto error = builder.error()) return std::unexpected(std::move(*error));
    return value;
}

// Moves the text of a string field into `target`.
std::optional<std::string> read_text(json& value, Field field, std::string& target) {
    if (!value.is_string()) return field_error(field, "must be a string");
    target = std::move(value.get_ref<std::string&>());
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
    (1u << static_cast<int>(Field::invoke_key)) | (1u << static_cast<int>(Field::command));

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
