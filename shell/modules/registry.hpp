#pragma once
// The shell's built-in modules, under the catalogue's module names. The table is the one place
// that knows them: adding a module is one line of it.

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "context/application_context.hpp"
#include "shell/modules/event/event_hub.hpp"
#include "shell/modules/module.hpp"

namespace vitrail::modules {

// What a module may be made from.
struct ModuleSetup {
    const lumi::context::ApplicationContext& context;
    EventHub& events;
};

using ModuleFactory = std::unique_ptr<Module> (*)(const ModuleSetup&);

struct ModuleEntry {
    std::string_view name;  // as in the catalogue: "window" for "core:window"
    ModuleFactory make;     // null for a module that this shell does not carry yet
};

// The nine modules of the catalogue, in its order.
std::span<const ModuleEntry> built_in_modules() noexcept;

class ModuleRegistry {
public:
    explicit ModuleRegistry(const ModuleSetup& setup,
                            std::span<const ModuleEntry> entries = built_in_modules());

    // The module of that name, or null when the shell does not carry it.
    Module* find(std::string_view name) const noexcept;

private:
    std::vector<std::unique_ptr<Module>> modules_;
};

}  // namespace vitrail::modules
