#pragma once
// Command keys: the form of a module command's key, and the keys that the application's pages may
// call. A key of the form "plugin:<module>|<command>" names a command of a module of the shell
// ("plugin:window|inner_size"); any other key names one of the application's own commands.

#include <optional>
#include <span>
#include <string_view>

namespace lumi::context {

inline constexpr std::string_view module_key_prefix = "plugin:";
inline constexpr char module_key_separator = '|';

// Whether the key is of a module's command, by its prefix alone.
constexpr bool is_module_key(std::string_view key) noexcept {
    return key.starts_with(module_key_prefix);
}

struct ModuleCommand {
    std::string_view module;   // "window"
    std::string_view command;  // "inner_size"
};

// The module and the command that a key names; nothing for a key that is not of that form. The
// parts are views into the key.
constexpr std::optional<ModuleCommand> split_module_key(std::string_view key) noexcept {
    if (!is_module_key(key)) return std::nullopt;
    key.remove_prefix(module_key_prefix.size());
    const std::size_t separator = key.find(module_key_separator);
    if (separator == std::string_view::npos) return std::nullopt;
    return ModuleCommand{key.substr(0, separator), key.substr(separator + 1)};
}

// The keys in ascending byte order: for each module of the catalogue, every command that its
// default group allows, as "plugin:<module>|<command>". Derived from the catalogue's module
// tables at compile time, so the table and the catalogue cannot drift apart.
std::span<const std::string_view> allowed_command_keys() noexcept;

}  // namespace lumi::context
