#pragma once
// The resources module: `close` releases a resource that the page holds by id.

#include <memory>

#include "shell/modules/module.hpp"

namespace vitrail::modules {

std::unique_ptr<Module> make_resources_module();

}  // namespace vitrail::modules
