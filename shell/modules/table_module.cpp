/*
 * Builds the error answers that TableModule gives in place of running a command: an unknown
 * command, whose name is quoted, and a host that lacks a facet.
 */
#include "shell/modules/table_module.hpp"

#include "shell/modules/message.hpp"
#include "support/text/quoted.hpp"

namespace vitrail::modules {

std::unexpected<std::string> missing_facet(std::string_view what) {
    return std::unexpected(message("this shell has no ", what));
}

std::unexpected<std::string> no_command(std::string_view module, std::string_view command) {
    return std::unexpected(
        message("the ", module, " module has no command ", lumi::text::quoted(command)));
}

std::optional<std::unexpected<std::string>> unmet(Needs needs, const host::Facets& host) {
    // Windows is the only need checked here, so a Needs with nothing set always passes.
    if (needs.windows && host.windows == nullptr) return missing_facet("windows");
    return std::nullopt;
}

}  // namespace vitrail::modules
