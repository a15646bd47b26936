#pragma once
// What a page hears when the user activates one of its menu items: the event "vitrail://menu"
// with the item's id (and, for a check item, its new state), sent to the web view that made the
// item. Predefined items do the shell's work instead and are not told.

#include <string_view>

#include "shell/modules/host/events.hpp"
#include "shell/modules/host/menus.hpp"

namespace vitrail::modules {

inline constexpr std::string_view menu_event = "vitrail://menu";

void emit_menu_activation(host::Events& events, const host::MenuNode& item);

}  // namespace vitrail::modules
