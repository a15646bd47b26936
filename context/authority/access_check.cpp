// The access check. Cheap tests come first (the origin's kind, then the labels), so that the one
// URL pattern match is made only for a grant that could still apply.

#include <algorithm>
#include <iterator>

#include "context/authority/access_check.hpp"
#include "context/authority/command_keys.hpp"

namespace lumi::context {
namespace {

bool any_matches(const std::vector<LabelPattern>& patterns, std::string_view label) noexcept {
    return std::any_of(patterns.begin(), patterns.end(),
                       [label](const LabelPattern& pattern) { return pattern.matches(label); });
}

bool labels_match(const CommandGrant& grant, std::string_view window_label,
                  std::string_view webview_label) noexcept {
    return any_matches(grant.webviews, webview_label) || any_matches(grant.windows, window_label);
}

bool grant_applies(const CommandGrant& grant, const Caller& caller) {
    if (grant.origin.is_local() != caller.is_local()) return false;
    if (!labels_match(grant, caller.window_label, caller.webview_label)) return false;
    if (caller.is_local()) return true;
    const RemotePagePattern* remote = grant.origin.remote_pattern();
    // A grant without a compiled pattern can match no page.
    return remote->compiled_pattern != nullptr && remote->compiled_pattern->test(*caller.address);
}

}  // namespace

CommandAccess resolve_command_access(const CommandAuthority& authority, std::string_view key,
                                     const Caller& caller) {
    // Application commands from the application's own pages go to its handler unchecked, unless
    // the authority asks for them to be checked too.
    if (caller.is_local() && !authority.application_commands_checked && !is_module_key(key)) {
        return {AccessDecision::application_command, {}};
    }
    if (authority.denied_commands.contains(key)) return {};
    const CommandGrantList* grants = authority.allowed_commands.find(key);
    if (grants == nullptr) return {};

    auto applies = [&](const CommandGrant& grant) { return grant_applies(grant, caller); };
    auto first = std::find_if(grants->begin(), grants->end(), applies);
    if (first == grants->end()) return {};

    // Each grant is tested once; the list is sized for the grants still to be seen.
    CommandAccess granted{AccessDecision::granted, {}};
    granted.grants.reserve(static_cast<std::size_t>(grants->end() - first));
    granted.grants.push_back(*first);
    std::copy_if(first + 1, grants->end(), std::back_inserter(granted.grants), applies);
    return granted;
}

}  // namespace lumi::context
