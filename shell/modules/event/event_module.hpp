#pragma once
// The event module: a page's listeners, and events that a page sends to the others.

#include <memory>

#include "shell/modules/event/event_hub.hpp"
#include "shell/modules/module.hpp"

namespace vitrail::modules {

std::unique_ptr<Module> make_event_module(EventHub& hub);

}  // namespace vitrail::modules
