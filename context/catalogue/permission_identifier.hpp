#pragma once
// How a permission's identifier is made from a command name: the kind's prefix, then the name
// with each underscore written as a hyphen ("inner_size" gives "allow-inner-size"). The record
// itself keeps the name with its underscores.

#include <cstdint>
#include <string>
#include <string_view>

namespace lumi::context {

enum class PermissionKind : std::uint8_t { allow, deny };

constexpr std::string_view identifier_prefix(PermissionKind kind) {
    return kind == PermissionKind::allow ? "allow-" : "deny-";
}

constexpr char identifier_char(char c) { return c == '_' ? '-' : c; }

// A new text made at its exact length.
std::string permission_identifier(PermissionKind kind, std::string_view command);

// Whether `identifier` is the one the rule makes for (kind, command), without making it.
constexpr bool is_permission_identifier(std::string_view identifier, PermissionKind kind,
                                        std::string_view command) {
    const std::string_view prefix = identifier_prefix(kind);
    if (identifier.size() != prefix.size() + command.size() || !identifier.starts_with(prefix)) {
        return false;
    }
    for (std::size_t i = 0; i < command.size(); ++i) {
        if (identifier[prefix.size() + i] != identifier_char(command[i])) return false;
    }
    return true;
}

}  // namespace lumi::context
