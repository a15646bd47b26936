#pragma once
// A function of a system library that not every Windows the executable starts on has, looked
// up at run time so that the executable still loads without it (and imports no library that a
// system may lack).

#include <windows.h>

namespace vitrail::win32 {

template <class Function>
Function system_function(const wchar_t* library, const char* name) noexcept {
    HMODULE module = GetModuleHandleW(library);
    if (module == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The same from a system library that the process may not have loaded yet: it is loaded from the
// system's own folder alone, never from the executable's or the current one, and kept.
template <class Function>
Function loaded_system_function(const wchar_t* library, const char* name) noexcept {
    if (GetModuleHandleW(library) == nullptr &&
        LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32) == nullptr) {
        return nullptr;
    }
    return system_function<Function>(library, name);
}

}  // namespace vitrail::win32
