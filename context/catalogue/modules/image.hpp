#pragma once
// The image module: its command names in ascending byte order (the order in which their
// permissions are inserted) and the entries of its default group in their stored order.
// The group order is data, not sorted.

#include <array>
#include <string_view>

namespace lumi::context::modules::image {

inline constexpr std::string_view name = "image";

inline constexpr auto commands = std::to_array<std::string_view>({
    "from_bytes",
    "from_path",
    "new",
    "rgba",
    "size",
});

inline constexpr auto default_group = std::to_array<std::string_view>({
    "allow-new",
    "allow-from-bytes",
    "allow-from-path",
    "allow-rgba",
    "allow-size",
});

}  // namespace lumi::context::modules::image
