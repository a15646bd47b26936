#include "shell/modules/arguments.hpp"

namespace vitrail::modules {
namespace {

const nlohmann::json& null_value() {
    static const nlohmann::json null;
    return null;
}

const nlohmann::json* find(const nlohmann::json& args, std::string_view name) {
    const auto found = args.find(name);
    return found == args.end() ? nullptr : &*found;
}

std::string error(std::string_view name, std::string_view what) {
    return "Argument \"" + std::string(name) + "\" " + std::string(what);
}

}  // namespace

Argument<std::string_view> string_argument(const nlohmann::json& args, std::string_view name) {
    const nlohmann::json* value = find(args, name);
    if (value == nullptr) return std::unexpected(error(name, "is missing"));
    if (!value->is_string()) return std::unexpected(error(name, "must be a string"));
    return std::string_view(value->get_ref<const std::string&>());
}

Argument<std::string_view> string_argument_or(const nlohmann::json& args, std::string_view name,
                                              std::string_view fallback) {
    const nlohmann::json* value = find(args, name);
    if (value == nullptr || value->is_null()) return fallback;
    return string_argument(args, name);
}

Argument<double> number_argument(const nlohmann::json& args, std::string_view name) {
    const nlohmann::json* value = find(args, name);
    if (value == nullptr) return std::unexpected(error(name, "is missing"));
    if (!value->is_number()) return std::unexpected(error(name, "must be a number"));
    return value->get<double>();
}

Argument<std::uint64_t> id_argument(const nlohmann::json& args, std::string_view name) {
    constexpr std::uint64_t largest_exact = (std::uint64_t{1} << 53) - 1;
    const nlohmann::json* value = find(args, name);
    if (value == nullptr) return std::unexpected(error(name, "is missing"));
    // Parsed text gives unsigned numbers, values made in C++ signed ones; both count.
    const bool whole = value->is_number_unsigned() ||
                       (value->is_number_integer() && value->get<std::int64_t>() >= 0);
    if (!whole || value->get<std::uint64_t>() > largest_exact) {
        return std::unexpected(error(name, "must be a whole number from 0 to 2^53 - 1"));
    }
    return value->get<std::uint64_t>();
}

const nlohmann::json& json_argument_or_null(const nlohmann::json& args, std::string_view name) {
    const nlohmann::json* value = find(args, name);
    return value == nullptr ? null_value() : *value;
}

}  // namespace vitrail::modules
