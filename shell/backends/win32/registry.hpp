#pragma once
// Reading text and number values of the registry.

#include <windows.h>

#include <optional>
#include <string>

namespace vitrail::win32 {

// The REG_SZ value `name` of `root\key` in the given view (0, or KEY_WOW64_32KEY), without its
// terminator; nothing when the key or the value is missing or holds no text.
std::optional<std::wstring> registry_text(HKEY root, const std::wstring& key,
                                          const std::wstring& name, REGSAM view = 0);

// The REG_DWORD value `name` of `root\key`; nothing when the key or the value is missing or is
// no such number.
std::optional<DWORD> registry_number(HKEY root, const std::wstring& key, const std::wstring& name);

}  // namespace vitrail::win32
