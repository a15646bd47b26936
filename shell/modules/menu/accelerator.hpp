#pragma once
// Keyboard shortcuts as pages write them: modifiers and one key joined by "+", in any case:
// "CmdOrCtrl+Shift+S", "Alt+F4", "F11", "Ctrl+Plus". "CmdOrCtrl" is Control here, "Cmd" and
// "Super" the logo key.

#include <expected>
#include <span>
#include <string>
#include <string_view>

#include "shell/modules/host/menus.hpp"

namespace vitrail::modules {

std::expected<host::Accelerator, std::string> parse_accelerator(std::string_view text);

// The canonical key names that an Accelerator's `key` holds, for hosts to map to their own.
std::span<const std::string_view> accelerator_key_names() noexcept;

}  // namespace vitrail::modules
