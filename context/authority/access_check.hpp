#pragma once
// The access check that the shell's bridge runs for every command a page sends. It only reads the
// authority and never parses text: the bridge hands it the calling page's address already parsed.

#include <string_view>

#include "context/authority/command_authority.hpp"
#include "context/authority/command_grant.hpp"
#include "support/url/url.hpp"

namespace lumi::context {

// Where a call comes from, as the bridge determined it from the calling frame.
class CallOrigin {
public:
    // One of the pages that the shell serves itself.
    static CallOrigin local() noexcept { return CallOrigin(nullptr); }
    // A remote page at `address`; the address must outlive the check.
    static CallOrigin remote(const lumi::url::Url& address) noexcept {
        return CallOrigin(&address);
    }
    // An origin never points at a temporary address.
    static CallOrigin remote(const lumi::url::Url&& address) = delete;

    bool is_local() const noexcept { return address_ == nullptr; }
    // The calling page's address; null for a local call.
    const lumi::url::Url* address() const noexcept { return address_; }

private:
    explicit CallOrigin(const lumi::url::Url* address) noexcept : address_(address) {}
    const lumi::url::Url* address_;
};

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
                                     std::string_view window_label, std::string_view webview_label,
                                     CallOrigin origin);

}  // namespace lumi::context
