#pragma once
// The resources module: its command names in ascending byte order (the order in which their
// permissions are inserted) and the entries of its default group in their stored order.

#include <array>
#include <string_view>

namespace lumi::context::modules::resources {

inline constexpr std::string_view name = "resources";

inline constexpr auto commands = std::to_array<std::string_view>({
    "close",
});

inline constexpr auto default_group = std::to_array<std::string_view>({
    "allow-close",
});

}  // namespace lumi::context::modules::resources
