#pragma once
// A module whose commands are a table of names and member functions: adding a command is one
// line of the table. `Self` lists them as
//   static constexpr std::array<Command, N> commands{{{"name", &Self::name}, ...}};

#include <algorithm>
#include <string>
#include <string_view>

#include "shell/modules/module.hpp"

namespace vitrail::modules {

template <class Self>
class TableModule : public Module {
public:
    bool has_command(std::string_view command) const noexcept override {
        return find(command) != nullptr;
    }

    Answer invoke(Host& host, const Call& call) override {
        const Command* command = find(call.command);
        if (command == nullptr) {
            return std::unexpected("The " + std::string(name()) + " module has no command \"" +
                                   std::string(call.command) + "\"");
        }
        return (static_cast<Self*>(this)->*command->run)(host, call);
    }

protected:
    struct Command {
        std::string_view name;
        Answer (Self::*run)(Host&, const Call&);
    };

private:
    static const Command* find(std::string_view name) noexcept {
        const auto& commands = Self::commands;
        const auto found = std::find_if(commands.begin(), commands.end(),
                                        [name](const Command& c) { return c.name == name; });
        return found == commands.end() ? nullptr : &*found;
    }
};

}  // namespace vitrail::modules
