#pragma once
// The path module: its command names in ascending byte order (the order in which their
// permissions are inserted) and the entries of its default group in their stored order.
// The group order is data, not sorted.

#include <array>
#include <string_view>

namespace lumi::context::modules::path {

inline constexpr std::string_view name = "path";

inline constexpr auto commands = std::to_array<std::string_view>({
    "basename",
    "dirname",
    "extname",
    "is_absolute",
    "join",
    "normalize",
    "resolve",
    "resolve_directory",
});

inline constexpr auto default_group = std::to_array<std::string_view>({
    "allow-resolve-directory",
    "allow-resolve",
    "allow-normalize",
    "allow-join",
    "allow-dirname",
    "allow-extname",
    "allow-basename",
    "allow-is-absolute",
});

}  // namespace lumi::context::modules::path
