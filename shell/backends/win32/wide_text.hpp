#pragma once
// The Win32 API takes UTF-16; the shell's texts are UTF-8.

#include <string>
#include <string_view>

namespace vitrail::win32 {

std::wstring widened(std::string_view utf8);

}  // namespace vitrail::win32
