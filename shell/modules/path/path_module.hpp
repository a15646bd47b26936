#pragma once
// The path module: path names by the platform's rules, and the platform's base directories.

#include <memory>

#include "shell/modules/module.hpp"

namespace vitrail::modules {

std::unique_ptr<Module> make_path_module();

}  // namespace vitrail::modules
