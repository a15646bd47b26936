#pragma once
// The records of the permission catalogue. They are built once from built-in texts and only
// moved afterwards; every text and list is owned by the record that holds it, so two equal texts
// (a map key and the identifier inside its record) are two separate buffers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "context/json_value.hpp"
#include "support/maps/ordered_map.hpp"

namespace lumi::context {

// Both lists are always present; in a built-in record one of them holds one name, the other none.
struct PermissionCommands {
    std::vector<std::string> allow;
    std::vector<std::string> deny;
    friend bool operator==(const PermissionCommands&, const PermissionCommands&) = default;
};

struct PermissionScope {
    std::optional<std::vector<JsonValue>> allow;
    std::optional<std::vector<JsonValue>> deny;
    friend bool operator==(const PermissionScope&, const PermissionScope&) = default;
};

struct AccessPermission {
    std::string identifier;
    std::optional<std::string> description;
    std::optional<std::uint64_t> version;  // 1 or more when present
    PermissionCommands commands;
    PermissionScope scope;
    std::optional<std::vector<std::uint8_t>> platforms;
    friend bool operator==(const AccessPermission&, const AccessPermission&) = default;
};

struct PermissionGroup {
    std::string identifier;
    std::string description;  // never optional: the built-in groups hold the empty text
    std::vector<std::string> permissions;
    friend bool operator==(const PermissionGroup&, const PermissionGroup&) = default;
};

using PermissionMap = maps::OrderedMap<AccessPermission>;
using PermissionGroupMap = maps::OrderedMap<PermissionGroup>;

struct PermissionManifest {
    std::optional<PermissionGroup> default_group;
    PermissionMap permissions;
    PermissionGroupMap permission_groups;
    std::optional<JsonValue> global_scope_schema;
    friend bool operator==(const PermissionManifest&, const PermissionManifest&) = default;
};

using ManifestMap = maps::OrderedMap<PermissionManifest>;

// Each insert takes key and value over and returns the value an equal key held (the map keeps
// its stored key), or nothing. The caller hands the result to `release` at once.
std::optional<AccessPermission> insert_access_permission(PermissionMap& permissions,
                                                         std::string identifier,
                                                         AccessPermission permission);
std::optional<PermissionManifest> insert_manifest(ManifestMap& manifests, std::string key,
                                                  PermissionManifest manifest);

// Releases a replaced value whole, field by field in the order the records list them, rather
// than in the reverse order that member destruction would take.
void release(std::optional<AccessPermission> replaced);
void release(std::optional<PermissionManifest> replaced);

}  // namespace lumi::context
