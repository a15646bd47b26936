/*
 * Implements ArgumentReader, which reads named fields from a call's JSON arguments and keeps only
 * the first problem. Every read goes through lookup, which gives nothing once an error is kept and
 * treats an absent or null field as missing. Each typed read then checks the value's kind and
 * range, and on any failure falls back to an empty value: 0, false, an empty text or list, or the
 * least bound.
 */
#include "shell/modules/arguments.hpp"

#include <limits>

namespace vitrail::modules {

void ArgumentReader::fail(std::string message) {
    // Later problems are dropped, so the page sees the first one, and a module's own fail after a
    // reading error changes nothing.
    if (!error_) error_ = std::move(message);
}

void ArgumentReader::wrong(std::string_view name, std::string_view what) {
    fail(message("the argument '", name, "' must be ", what));
}

const nlohmann::json* ArgumentReader::lookup(std::string_view name, bool required) {
    if (error_) return nullptr;
    // Arguments that are not an object, such as an array or null, read as if every field were
    // absent.
    auto found = args_.is_object() ? args_.find(name) : args_.end();
    if (found == args_.end() || found->is_null()) {
        if (required) fail(message("the argument '", name, "' is missing"));
        return nullptr;
    }
    return &*found;
}

std::uint64_t ArgumentReader::whole_number(std::string_view name, std::uint64_t least,
                                           std::uint64_t most) {
    const nlohmann::json* value = lookup(name, true);
    // The least bound is the fallback: with least 1, a missing argument reads as 1 while the error
    // is kept.
    if (value == nullptr) return least;
    std::uint64_t number = 0;
    if (value->is_number_unsigned()) {
        number = value->get<std::uint64_t>();
    } else if (value->is_number_integer() && value->get<std::int64_t>() >= 0) {
        number = static_cast<std::uint64_t>(value->get<std::int64_t>());
    } else {
        wrong(name, message("a whole number from ", least, " to ", most));
        return least;
    }
    if (number < least || number > most) {
        wrong(name, message("a whole number from ", least, " to ", most));
        return least;
    }
    return number;
}

// The int64 test refuses zero and negatives before the uint64 test checks that the number fits
// ResourceId.
std::optional<ResourceId> resource_id_of(const nlohmann::json& value) {
    // Whole numbers are signed or unsigned in JSON values, depending on how they were made.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 1 ||
        value.get<std::uint64_t>() > std::numeric_limits<ResourceId>::max())
        return std::nullopt;
    return static_cast<ResourceId>(value.get<std::uint64_t>());
}

ResourceId ArgumentReader::id(std::string_view name) {
    const nlohmann::json* value = lookup(name, true);
    if (value == nullptr) return 0;
    std::optional<ResourceId> id = resource_id_of(*value);
    if (!id) wrong(name, "a resource id (a whole number from 1)");
    return id.value_or(0);
}

std::string ArgumentReader::text(std::string_view name) {
    const nlohmann::json* value = lookup(name, true);
    if (value == nullptr) return {};
    if (!value->is_string()) {
        wrong(name, "a text");
        return {};
    }
    return value->get<std::string>();
}

std::optional<std::string> ArgumentReader::optional_text(std::string_view name) {
    // The first lookup records nothing; the value is then read again as required, so a present
    // value of the wrong type is still an error.
    if (lookup(name, false) == nullptr) return std::nullopt;
    return text(name);
}

bool ArgumentReader::flag(std::string_view name) {
    const nlohmann::json* value = lookup(name, true);
    if (value == nullptr) return false;
    if (!value->is_boolean()) {
        wrong(name, "true or false");
        return false;
    }
    return value->get<bool>();
}

std::optional<bool> ArgumentReader::optional_flag(std::string_view name) {
    if (lookup(name, false) == nullptr) return std::nullopt;
    return flag(name);
}

double ArgumentReader::number(std::string_view name) {
    const nlohmann::json* value = lookup(name, true);
    if (value == nullptr) return 0;
    if (!value->is_number()) {
        wrong(name, "a number");
        return 0;
    }
    return value->get<double>();
}

std::vector<std::string> ArgumentReader::texts(std::string_view name) {
    const nlohmann::json* value = lookup(name, true);
    if (value == nullptr) return {};
    std::vector<std::string> texts;
    if (value->is_array()) {
        for (const nlohmann::json& element : *value) {
            // Reading stops at the first element that is not a text. The size check below then
            // finds fewer texts than elements and refuses the whole list: ["a", 1] gives one text
            // for two elements.
            if (!element.is_string()) break;
            texts.push_back(element.get<std::string>());
        }
    }
    if (!value->is_array() || texts.size() != value->size()) {
        wrong(name, "a list of texts");
        return {};
    }
    return texts;
}

const nlohmann::json* ArgumentReader::value(std::string_view name) { return lookup(name, true); }

const nlohmann::json* ArgumentReader::optional_value(std::string_view name) {
    return lookup(name, false);
}

}  // namespace vitrail::modules
