#pragma once
// Accelerators as Win32 accelerator-table entries and as the text a menu shows after an item's
// label ("Ctrl+Shift+S").

#include <windows.h>

#include <string>
#include <vector>

#include "shell/modules/host/menus.hpp"

namespace vitrail::win32 {

// The entries that run `command`: one for most keys, two for a key that the keyboard has twice
// ("Plus" and "Minus" on the main block and the number pad). None for a key without a virtual-key
// code, or with the logo key, whose combinations belong to the system.
std::vector<ACCEL> accelerator_entries(const host::Accelerator& accelerator, WORD command);

// The shortcut as a Windows menu writes it: "Ctrl+S", "Alt+F4", "Ctrl++".
std::wstring accelerator_text(const host::Accelerator& accelerator);

}  // namespace vitrail::win32
