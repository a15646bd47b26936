#pragma once
// The application module: the application's identity, the shell's, and application-level events.

#include <memory>
#include <string>

#include "shell/modules/event/event_hub.hpp"
#include "shell/modules/module.hpp"

namespace vitrail::modules {

struct AppIdentity {
    std::string name;        // "Lumidraft Quorvane"
    std::string version;     // "0.1.0"
    std::string identifier;  // "com.quorvane.lumidraft"
};

std::unique_ptr<Module> make_app_module(AppIdentity identity, EventHub& hub);

}  // namespace vitrail::modules
