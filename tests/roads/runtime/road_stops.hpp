#pragma once
// Where the road executable raises its stops, shared with the driver so that it can check the
// reported locations byte for byte.

#include <source_location>
#include <string_view>

namespace lumi::roads {

inline constexpr std::source_location main_stop = std::source_location::current();
inline constexpr std::source_location worker_stop = std::source_location::current();
inline constexpr std::source_location nested_stop = std::source_location::current();
inline constexpr std::source_location outer_stop = std::source_location::current();
inline constexpr std::source_location cleanup_stop = std::source_location::current();

inline constexpr std::string_view worker_name = "road worker";
inline constexpr std::string_view overflow_name = "road overflow";
// Longer than the 512-byte head buffer by itself.
inline constexpr std::size_t long_message_size = 600;
// Sizes of the two allocation failures; neither can be had.
inline constexpr std::size_t first_failed_size = std::size_t{1} << 62;
inline constexpr std::size_t second_failed_size = (std::size_t{1} << 62) + 1;

}  // namespace lumi::roads
