/*
 * Builds the permission catalogue as a map of manifests. A "core" manifest comes first, and its
 * default group names each module's default group. Then each module table gets a "core:<name>"
 * manifest holding its default group, plus an allow and a deny permission for every command. Each
 * insert result goes to release, so any entry a later insert displaces is released at once.
 */
#include "context/catalogue/catalogue.hpp"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "context/catalogue/module_tables.hpp"
#include "context/catalogue/permission_identifier.hpp"

namespace lumi::context {
namespace {

// Locals below are declared in the order of making, so that an abandoned construction releases
// them innermost first.

std::string manifest_key(std::string_view module) {
    constexpr std::string_view prefix = "core:";
    // The key is sized once and filled by two chained copies: for "window", 5 prefix bytes plus 6
    // give "core:window", 11 bytes.
    std::string key(prefix.size() + module.size(), '\0');
    std::copy(module.begin(), module.end(), std::copy(prefix.begin(), prefix.end(), key.begin()));
    return key;
}

PermissionGroup default_group(std::span<const std::string_view> entries) {
    std::string identifier(std::string_view("default"));
    std::vector<std::string> permissions;
    permissions.reserve(entries.size());
    // Entries are copied in their stored order; the group's second field is left as an empty
    // string.
    for (std::string_view entry : entries) permissions.emplace_back(entry);
    return {std::move(identifier), std::string(), std::move(permissions)};
}

void insert_permission(PermissionMap& permissions, PermissionKind kind, std::string_view command) {
    std::string key = permission_identifier(kind, command);
    // The map key and the record's identifier carry the same text, so the key is copied before the
    // record takes its own.
    std::string identifier = key;
    std::vector<std::string> named;
    named.reserve(1);
    named.emplace_back(command);
    PermissionCommands commands;
    (kind == PermissionKind::allow ? commands.allow : commands.deny) = std::move(named);
    AccessPermission permission{std::move(identifier), std::nullopt, std::nullopt,
                                std::move(commands),   {},           std::nullopt};
    release(insert_access_permission(permissions, std::move(key), std::move(permission)));
}

void insert_module_manifest(ManifestMap& manifests, const ModuleTable& module) {
    std::string key = manifest_key(module.name);
    PermissionGroup group = default_group(module.default_group);
    PermissionMap permissions;
    // Every allow permission is inserted before any deny permission, and each pass follows the
    // ascending order of the commands.
    for (PermissionKind kind : {PermissionKind::allow, PermissionKind::deny}) {
        for (std::string_view command : module.commands)
            insert_permission(permissions, kind, command);
    }
    PermissionManifest manifest{std::move(group), std::move(permissions), {}, std::nullopt};
    release(insert_manifest(manifests, std::move(key), std::move(manifest)));
}

void insert_core_manifest(ManifestMap& manifests) {
    std::string key(std::string_view("core"));
    PermissionGroup group = default_group(core_default_group);
    PermissionManifest manifest{std::move(group), {}, {}, std::nullopt};
    release(insert_manifest(manifests, std::move(key), std::move(manifest)));
}

}  // namespace

ManifestMap build_permission_catalogue() {
    ManifestMap manifests;
    insert_core_manifest(manifests);
    for (const ModuleTable& module : module_tables) insert_module_manifest(manifests, module);
    return manifests;
}

}  // namespace lumi::context
