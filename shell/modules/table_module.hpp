#pragma once
// A module whose commands are the rows of a table: a name and the function that carries it out,
// so that adding a command is one line. Most modules have no state of their own and reach
// everything through the host's facets and the call at call time; a module made with some (the
// application's identity, the event hub) is a TableModule<State>, and each command gets the state
// first.
//
//     constexpr Command<> commands[] = {{"basename", basename}, ...};
//     std::make_unique<TableModule<>>(catalogue::path::name, commands);

#include <algorithm>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "shell/modules/host/facets.hpp"
#include "shell/modules/module.hpp"

namespace vitrail::modules {

template <class State = void>
struct Command {
    std::string_view name;
    Answer (*run)(State& state, host::Facets& host, const Call& call);
};

template <>
struct Command<void> {
    std::string_view name;
    Answer (*run)(host::Facets& host, const Call& call);
};

// The facets that every command of a module works on. A host that lacks one gets a plain answer
// from the module before any command runs, so the commands may take these facets as given.
struct Needs {
    bool windows = false;
};

// The answer of a command whose host lacks the facet it needs: "this shell has no <what>".
std::unexpected<std::string> missing_facet(std::string_view what);

// The answer to a command that the module does not have.
std::unexpected<std::string> no_command(std::string_view module, std::string_view command);

// The answer of a host that lacks one of `needs`, if it does.
std::optional<std::unexpected<std::string>> unmet(Needs needs, const host::Facets& host);

// The answer of a step that gives a value or an error: the value, or null for a step that gives
// nothing back.
template <class T>
Answer answer_of(std::expected<T, std::string> outcome) {
    if (!outcome) return std::unexpected(std::move(outcome.error()));
    if constexpr (std::is_void_v<T>) {
        return nullptr;
    } else {
        return nlohmann::json(*std::move(outcome));
    }
}

template <class State = void>
class TableModule final : public Module {
    struct Stateless {};
    using Held = std::conditional_t<std::is_void_v<State>, Stateless, State>;

public:
    // `commands` is static data and outlives the module.
    TableModule(std::string_view name, std::span<const Command<State>> commands, Needs needs = {})
        requires std::is_void_v<State>
        : name_(name), commands_(commands), needs_(needs) {}

    TableModule(std::string_view name, std::span<const Command<State>> commands, Needs needs,
                Held state)
        requires(!std::is_void_v<State>)
        : name_(name), commands_(commands), needs_(needs), state_(std::forward<Held>(state)) {}

    std::string_view name() const noexcept override { return name_; }

    bool has_command(std::string_view command) const noexcept override {
        return find(command) != nullptr;
    }

    Answer invoke(host::Facets& host, const Call& call) override {
        const Command<State>* command = find(call.command);
        if (command == nullptr) return no_command(name_, call.command);
        if (auto answer = unmet(needs_, host)) return *std::move(answer);
        if constexpr (std::is_void_v<State>) {
            return command->run(host, call);
        } else {
            return command->run(state_, host, call);
        }
    }

private:
    const Command<State>* find(std::string_view command) const noexcept {
        const auto found = std::ranges::find(commands_, command, &Command<State>::name);
        return found == commands_.end() ? nullptr : &*found;
    }

    std::string_view name_;
    std::span<const Command<State>> commands_;
    Needs needs_;
    [[no_unique_address]] Held state_;
};

}  // namespace vitrail::modules
