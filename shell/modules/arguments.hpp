#pragma once
// Reading a command's arguments, with the same clear error for every module: the page learns
// which argument was wrong and what it should have been.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vitrail::modules {

template <class T>
using Argument = std::expected<T, std::string>;

// A string argument that must be there.
Argument<std::string_view> string_argument(const nlohmann::json& args, std::string_view name);

// A string argument that may be left out (or null): `fallback` then.
Argument<std::string_view> string_argument_or(const nlohmann::json& args, std::string_view name,
                                              std::string_view fallback);

// A number argument that must be there.
Argument<double> number_argument(const nlohmann::json& args, std::string_view name);

// A whole number in 0 .. 2^53 - 1, the range in which a page's numbers are exact.
Argument<std::uint64_t> id_argument(const nlohmann::json& args, std::string_view name);

// The argument's value, or null when it is left out.
const nlohmann::json& json_argument_or_null(const nlohmann::json& args, std::string_view name);

}  // namespace vitrail::modules
