#pragma once
// The command keys that the application's pages may call.

#include <span>
#include <string_view>

namespace lumi::context {

// The keys in ascending byte order: for each module of the catalogue, every command that its
// default group allows, as "plugin:<module>|<command>". Derived from the catalogue's module
// tables at compile time, so the table and the catalogue cannot drift apart.
std::span<const std::string_view> allowed_command_keys() noexcept;

}  // namespace lumi::context
