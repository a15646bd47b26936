// The authority's constructor: takes the tables over as they are and makes the scope caches.

#include <utility>

#include "context/authority/command_authority.hpp"

namespace lumi::context {

CommandAuthority new_command_authority(ManifestMap manifests, ResolvedAccessTables tables) {
    CommandScopeCache command_scope_cache;
    // Ascending identifier order; each entry a fresh, unlocked, empty map.
    for (const auto& scope : tables.command_scopes) {
        command_scope_cache.try_emplace(command_scope_cache.end(), scope.first);
    }
    return CommandAuthority{
        std::move(manifests),
        std::move(tables.allowed_commands),
        std::move(tables.denied_commands),
        std::move(tables.command_scopes),
        std::move(tables.global_scopes),
        std::move(command_scope_cache),
        GlobalScopeCache{},
        tables.application_commands_checked,
    };
}

}  // namespace lumi::context
