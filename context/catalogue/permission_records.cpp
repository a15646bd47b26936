/*
 * Inserts permission and manifest records into their ordered maps and takes apart whatever an
 * insert replaced. Each owned text and list is emptied on its own, in the order the record lists
 * its fields, before the emptied shell of the value is destroyed.
 */
#include "context/catalogue/permission_records.hpp"

#include <utility>

namespace lumi::context {
namespace {

// Frees what `value` owns now, leaving it empty.
template <class T>
void drop(T& value) {
    // Moving the value into a local that dies at the end of this scope frees its buffer here. The
    // caller's `value` is left as a fresh T{}.
    [[maybe_unused]] T gone = std::exchange(value, T{});
}

void release_group(PermissionGroup& group) {
    drop(group.identifier);
    drop(group.description);
    // Each entry's text is freed before the list that holds it.
    for (std::string& entry : group.permissions) drop(entry);
    drop(group.permissions);
}

}  // namespace

std::optional<AccessPermission> insert_access_permission(PermissionMap& permissions,
                                                         std::string identifier,
                                                         AccessPermission permission) {
    // The map's insert decides what is returned. This function only moves both arguments in.
    return permissions.insert(std::move(identifier), std::move(permission));
}

std::optional<PermissionManifest> insert_manifest(ManifestMap& manifests, std::string key,
                                                  PermissionManifest manifest) {
    return manifests.insert(std::move(key), std::move(manifest));
}

void release(std::optional<AccessPermission> replaced) {
    // Nothing was replaced, so there is nothing to free.
    if (!replaced) return;
    AccessPermission& permission = *replaced;
    drop(permission.identifier);
    for (std::string& command : permission.commands.allow) drop(command);
    for (std::string& command : permission.commands.deny) drop(command);
    drop(permission.commands);
    drop(permission.description);
    drop(permission.scope);
    drop(permission.platforms);
}

void release(std::optional<PermissionManifest> replaced) {
    if (!replaced) return;
    PermissionManifest& manifest = *replaced;
    // The default group's texts and entries go first, and then the optional itself is reset to
    // empty.
    if (manifest.default_group) release_group(*manifest.default_group);
    drop(manifest.default_group);
    drop(manifest.permissions);
    drop(manifest.permission_groups);
    drop(manifest.global_scope_schema);
}

}  // namespace lumi::context
