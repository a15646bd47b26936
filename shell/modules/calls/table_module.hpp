#pragma once
// A module whose commands are the rows of a table: a name and the function that carries it out.

#include <span>
#include <string>
#include <string_view>

#include "shell/modules/module.hpp"

namespace vitrail::modules {

struct Command {
    std::string_view name;
    Answer (*run)(Host& host, const Call& call);
};

// Whether a module's commands work on the resource table; a host without one gets a plain
// answer from such a module, and its commands may take the table as given.
enum class Resources { unused, used };

class TableModule final : public Module {
public:
    // `commands` is static data and outlives the module.
    TableModule(std::string_view name, std::span<const Command> commands,
                Resources resources) noexcept
        : name_(name), commands_(commands), resources_(resources) {}

    std::string_view name() const noexcept override { return name_; }
    bool has_command(std::string_view command) const noexcept override;
    Answer invoke(Host& host, const Call& call) override;

private:
    const Command* find(std::string_view command) const noexcept;

    std::string_view name_;
    std::span<const Command> commands_;
    Resources resources_;
};

// The answer of a command whose host lacks the facet it needs: "this shell has no <what>".
Answer missing_facet(std::string_view what);

}  // namespace vitrail::modules
