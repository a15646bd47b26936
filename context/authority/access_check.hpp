#pragma once
// The access check that the shell's bridge runs for every command a page sends. It only reads the
// authority and never parses text: the bridge hands it the calling page's address already parsed.

#include <string_view>

#include "context/authority/caller.hpp"
#include "context/authority/command_authority.hpp"
#include "context/authority/command_grant.hpp"

namespace lumi::context {

enum class AccessDecision {
    refused,              // no grant applies, or the key is denied
    granted,              // `grants` holds copies of the grants that apply, in stored order
    application_command,  // an application command from an own page: goes to the handler unchecked
};

struct CommandAccess {
    AccessDecision decision = AccessDecision::refused;
    CommandGrantList grants;  // empty unless granted
};

// Keys are looked up exactly as sent, byte by byte. A refusal allocates nothing; a grant
// allocates only the copies it returns. The answer to a refused call and the shell's own commands
// that pass without a grant are the bridge's.
CommandAccess resolve_command_access(const CommandAuthority& authority, std::string_view key,
                                     const Caller& caller);

}  // namespace lumi::context
