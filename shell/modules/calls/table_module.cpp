/*
 * Carries out a call by finding its command by name in the module's table and running it. Before
 * that, it checks that a module which uses resources has a host with a resource table.
 */
#include "shell/modules/calls/table_module.hpp"
#include "shell/modules/message.hpp"

#include <algorithm>

#include "shell/modules/host.hpp"

namespace vitrail::modules {

const Command* TableModule::find(std::string_view command) const noexcept {
    auto found = std::ranges::find(commands_, command, &Command::name);
    return found == commands_.end() ? nullptr : &*found;
}

bool TableModule::has_command(std::string_view command) const noexcept {
    return find(command) != nullptr;
}

Answer TableModule::invoke(Host& host, const Call& call) {
    const Command* command = find(call.command);
    // An unknown command's error names both the module and the command, so the page learns where
    // the name was missing.
    if (command == nullptr)
        return std::unexpected(
            message("the ", name_, " module has no command '", call.command, "'"));
    if (resources_ == Resources::used && host.resources == nullptr)
        return missing_facet("resource table");
    return command->run(host, call);
}

Answer missing_facet(std::string_view what) {
    return std::unexpected(message("this shell has no ", what));
}

}  // namespace vitrail::modules
