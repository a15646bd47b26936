// Releasing grants in the order the authority's owners rely on.

#include <utility>
#include <variant>

#include "context/authority/command_grant.hpp"

namespace lumi::context {

void drop_command_grant(CommandGrant grant) noexcept {
    if (auto* remote = std::get_if<ExecutionOrigin::Remote>(&grant.origin.kind)) {
        // The compiled pattern goes with its last share; copies handed out keep it alive.
        remote->pattern.compiled_pattern.reset();
        std::string().swap(remote->pattern.source_text);
    }
    std::vector<LabelPattern>().swap(grant.windows);
    std::vector<LabelPattern>().swap(grant.webviews);
}

void drop_command_grant_list(CommandGrantList grants) noexcept {
    for (CommandGrant& grant : grants) drop_command_grant(std::move(grant));
}

}  // namespace lumi::context
