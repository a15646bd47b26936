#pragma once
// The command authority of the context: the permission catalogue, the allowed-command table and
// the authority made of them. Both tables are built in one place, so that the construction of the
// context calls them at exactly one point.
//
// LUMIDRAFT_CONTEXT_ACCESS_TABLES is set by the build when the catalogue and the authority's
// libraries are part of it; without them the context carries an authority over empty tables.

#include <source_location>

#if LUMIDRAFT_CONTEXT_ACCESS_TABLES
#include "context/authority/command_authority.hpp"
#else
#include <map>
#include <string>
#include <vector>
#endif

namespace lumi::context {

#if !LUMIDRAFT_CONTEXT_ACCESS_TABLES
// An authority that grants nothing: every table is empty.
struct CommandAuthority {
    std::map<std::string, std::vector<int>, std::less<>> allowed_commands;
    bool application_commands_checked = false;
};
#endif

// The catalogue, then the allowed-command table, then the authority that takes both over. A
// malformed built-in pattern is the malformed-text stop reported at `where`.
CommandAuthority build_command_authority(std::source_location where);

}  // namespace lumi::context
