#pragma once
// Text between the UTF-8 of the rest of the tree and the UTF-16 of the Windows interfaces, through
// the system's own conversion. Every Windows source of the tree (the runtime, the shell's Win32
// backend, the tests' child processes) converts here, but for the fatal report's console write,
// which must not allocate.

#include <optional>
#include <string>
#include <string_view>

namespace lumi::rt::win32 {

// Nothing when `utf8` is not well-formed UTF-8: for texts that the system must see exactly (a
// domain name to map), where a replaced byte would change the answer.
std::optional<std::wstring> utf8_to_utf16_strict(std::string_view utf8);

// Each ill-formed sequence as U+FFFD: for texts that are shown or passed on (a window title, a
// thread name, a command line).
std::wstring utf8_to_utf16(std::string_view utf8);

// Each unpaired surrogate as U+FFFD.
std::string utf16_to_utf8(std::wstring_view utf16);

// Nothing when `utf16` holds an unpaired surrogate: for names that must stay exact (a path).
std::optional<std::string> utf16_to_utf8_strict(std::wstring_view utf16);

}  // namespace lumi::rt::win32
