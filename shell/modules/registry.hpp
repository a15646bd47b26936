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

// What a module may be made from. What a module works on at call time (the resource table, the
// host's facets) it finds in the call and the facets it is given.
struct ModuleSetup {
    const lumi::context::ApplicationContext& context;
    EventHub& events;
};

using ModuleFactory = std::unique_ptr<Module> (*)(const ModuleSetup&);

struct ModuleEntry {
    std::string_view name;  // as in the catalogue: "window" for "core:window"
    ModuleFactory make;
};

// The nine modules of the catalogue, in its order.
std::span<const ModuleEntry> built_in_modules() noexcept;

class ModuleRegistry {
public:
    explicit ModuleRegistry(const ModuleSetup& setup,
                            std::span<const ModuleEntry> entries = built_in_modules());

    // The module of that name, or null when there is none.
    Module* find(std::string_view name) const noexcept;

private:
    std::vector<std::unique_ptr<Module>> modules_;
};

}  // namespace vitrail::modules
