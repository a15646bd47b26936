#pragma once
// The window module: what a page may read of its window and the monitors, and the maximize
// toggle of a custom title bar.

#include <memory>

#include "shell/modules/module.hpp"

namespace vitrail::modules {

std::unique_ptr<Module> make_window_module();

}  // namespace vitrail::modules
