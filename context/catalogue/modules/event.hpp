#pragma once
// The event module: its command names in ascending byte order (the order in which their
// permissions are inserted) and the entries of its default group in their stored order.
// The group order is data, not sorted.

#include <array>
#include <string_view>

namespace lumi::context::modules::event {

inline constexpr std::string_view name = "event";

inline constexpr auto commands = std::to_array<std::string_view>({
    "emit",
    "emit_to",
    "listen",
    "unlisten",
});

inline constexpr auto default_group = std::to_array<std::string_view>({
    "allow-listen",
    "allow-unlisten",
    "allow-emit",
    "allow-emit-to",
});

}  // namespace lumi::context::modules::event
