/*
 * Builds the command authority from the permission catalogue and the allowed-command table, or
 * returns one over empty tables when the build leaves the access tables out.
 */
#include "context/access_control.hpp"

#if LUMIDRAFT_CONTEXT_ACCESS_TABLES
#include "context/authority/allowed_commands.hpp"
#include "context/catalogue/catalogue.hpp"
#endif

namespace lumi::context {

CommandAuthority build_command_authority([[maybe_unused]] std::source_location where) {
#if LUMIDRAFT_CONTEXT_ACCESS_TABLES
    ManifestMap catalogue = build_permission_catalogue();
    AllowedCommandTable allowed = build_allowed_command_table(where);
    // Nothing is denied or scoped, and local application commands stay unchecked.
    ResolvedAccessTables tables{
        .allowed_commands = std::move(allowed),
        .denied_commands = {},
        .command_scopes = {},
        .global_scopes = {},
        .application_commands_checked = false,
    };
    return new_command_authority(std::move(catalogue), std::move(tables));
#else
    return CommandAuthority{};
#endif
}

}  // namespace lumi::context
