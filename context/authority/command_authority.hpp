#pragma once
// The command authority: the access-control tables that the shell's command bridge consults for
// every command a page sends, with the permission catalogue they came from and the caches the
// modules use for command scopes.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "context/authority/allowed_commands.hpp"
#include "context/authority/command_grant.hpp"
#include "context/catalogue/permission_records.hpp"
#include "support/maps/hash_map.hpp"
#include "support/maps/ordered_map.hpp"

namespace lumi::context {

// The scope values that a command or module is given: what it may and may not touch.
struct ResolvedScope {
    std::vector<JsonValue> allow;
    std::vector<JsonValue> deny;
};

using DeniedCommandTable = lumi::maps::OrderedMap<CommandGrantList>;
using CommandScopes = std::map<std::uint64_t, ResolvedScope>;
using GlobalScopes = lumi::maps::OrderedMap<ResolvedScope>;

// A value behind a lock of its own. Moving it is only sound while nobody holds the lock, which is
// the case while the authority is built and handed over; the moved-to value gets a fresh lock.
template <class T>
class Guarded {
public:
    Guarded() = default;
    Guarded(Guarded&& other) noexcept(std::is_nothrow_move_constructible_v<T>)
        : value_(std::move(other.value_)) {}
    // Not noexcept: taking the two locks may fail, and a move is no hot path here.
    Guarded& operator=(Guarded&& other) {  // NOLINT(performance-noexcept-move-constructor)
        if (this != &other) {
            std::scoped_lock both(lock_, other.lock_);
            value_ = std::move(other.value_);
        }
        return *this;
    }

    template <class F>
    decltype(auto) with(F&& f) const {
        std::lock_guard held(lock_);
        return std::forward<F>(f)(value_);
    }
    template <class F>
    decltype(auto) with(F&& f) {
        std::lock_guard held(lock_);
        return std::forward<F>(f)(value_);
    }

private:
    mutable std::mutex lock_;
    T value_;
};

// Scope identifier to its cached scope values.
using CommandScopeCache = std::map<std::uint64_t, Guarded<std::map<std::string, ResolvedScope>>>;
// The hash map is made on first use, so an authority that never caches draws no hash keys.
using GlobalScopeCache = Guarded<std::optional<lumi::maps::HashMap<ResolvedScope>>>;

// What build_application_context hands to the authority's constructor.
struct ResolvedAccessTables {
    AllowedCommandTable allowed_commands{};
    DeniedCommandTable denied_commands{};
    CommandScopes command_scopes{};
    GlobalScopes global_scopes{};
    bool application_commands_checked = false;
};

struct CommandAuthority {
    ManifestMap manifests;
    AllowedCommandTable allowed_commands;
    DeniedCommandTable denied_commands;
    CommandScopes command_scopes;
    GlobalScopes global_scopes;
    CommandScopeCache command_scope_cache;
    GlobalScopeCache global_scope_cache;
    bool application_commands_checked = false;
};

// Takes both arguments over. Makes one empty, unlocked cache entry for each command scope, in
// ascending identifier order, and an empty global cache; checks nothing against the catalogue.
CommandAuthority new_command_authority(ManifestMap manifests, ResolvedAccessTables tables);

}  // namespace lumi::context
