#pragma once
// A function of a system library that not every Windows the executable starts on has, looked
// up at run time so that the executable still loads without it.

#include <windows.h>

namespace vitrail::win32 {

template <class Function>
Function system_function(const wchar_t* library, const char* name) noexcept {
    HMODULE module = GetModuleHandleW(library);
    if (module == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace vitrail::win32
