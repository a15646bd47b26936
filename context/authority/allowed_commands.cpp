// Building the allowed-command table: one straight pass over the keys, each key with a grant list
// of its own. Locals are declared in the order of construction, so a stop raised by a compiler
// releases what the current key has built innermost first, then the table.

#include <optional>
#include <string>
#include <utility>

#include "context/authority/allowed_commands.hpp"
#include "runtime/fatal.hpp"

namespace lumi::context {

std::optional<CommandGrantList> insert_command_grants(AllowedCommandTable& table, std::string key,
                                                      CommandGrantList grants) {
    return table.insert(std::move(key), std::move(grants));
}

namespace {

// A grant for one window-label pattern and no web-view label, without a scope.
CommandGrant window_grant(std::string_view window_pattern, ExecutionOrigin::Remote* remote,
                          std::source_location where) {
    std::vector<LabelPattern> windows;
    windows.reserve(1);
    windows.push_back(rt::value_or_stop(glob::compile_glob_pattern(window_pattern), where));
    CommandGrant grant{std::nullopt, std::move(windows), {}, ExecutionOrigin{}};
    if (remote != nullptr) grant.origin.kind = std::move(*remote);
    return grant;
}

}  // namespace

CommandGrantList make_command_grant_list(std::string_view window_pattern,
                                         std::string_view remote_pattern,
                                         std::source_location where) {
    CommandGrantList grants;
    grants.reserve(2);
    grants.push_back(window_grant(window_pattern, nullptr, where));
    ExecutionOrigin::Remote remote{
        rt::value_or_stop(parse_remote_page_pattern(remote_pattern), where)};
    grants.push_back(window_grant(window_pattern, &remote, where));
    return grants;
}

AllowedCommandTable build_allowed_command_table(std::source_location where) {
    AllowedCommandTable table;
    for (std::string_view key : allowed_command_keys()) {
        std::string key_text(key);
        CommandGrantList grants =
            make_command_grant_list(window_label_pattern_text, remote_page_pattern_text, where);
        if (std::optional<CommandGrantList> replaced =
                insert_command_grants(table, std::move(key_text), std::move(grants))) {
            drop_command_grant_list(std::move(*replaced));
        }
    }
    return table;
}

}  // namespace lumi::context
