#pragma once
// The shell's window class and its window procedure. The class carries no brush and no icon:
// every window brings its own background colour and icon.

#include <windows.h>

#include <string>

namespace vitrail::win32 {

inline constexpr const wchar_t* default_window_class = L"VitrailWindow";

// Gives true when the class exists after the call (registered now or before).
bool register_window_class(const std::wstring& name);

}  // namespace vitrail::win32
