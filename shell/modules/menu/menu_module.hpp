#pragma once
// The menu module: menus and their items as resources of the calling web view, shown as window
// menu bars, as the application menu, as context menus and as tray icons' menus. Activations
// reach the page as events (menu_event.hpp).

#include <memory>

#include "shell/modules/module.hpp"

namespace vitrail::modules {

std::unique_ptr<Module> make_menu_module();

}  // namespace vitrail::modules
