#pragma once
// The tray module: status icons as resources of the calling web view, each with a page-chosen id.
// A tray icon exists, and every command works on it, also where no tray host shows it.

#include <memory>

#include "shell/modules/module.hpp"

namespace vitrail::modules {

std::unique_ptr<Module> make_tray_module();

}  // namespace vitrail::modules
