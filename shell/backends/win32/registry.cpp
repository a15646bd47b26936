/*
 * Reads registry values: text by opening the key in the asked view, asking RegGetValueW for the
 * value's size, then reading it into a buffer of that size; numbers through one RegGetValueW on
 * the root and key path. Any failure gives nothing.
 */
#include "shell/backends/win32/registry.hpp"

namespace vitrail::win32 {

std::optional<std::wstring> registry_text(HKEY root, const std::wstring& key,
                                          const std::wstring& name, REGSAM view) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_QUERY_VALUE | view, &opened) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::optional<std::wstring> text;
    DWORD bytes = 0;
    // The first call, with no buffer, only reports the size in bytes with the terminator; an empty
    // string still reports 2 bytes and comes back as an empty text.
    if (RegGetValueW(opened, nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes) ==
            ERROR_SUCCESS &&
        bytes >= sizeof(wchar_t)) {
        std::wstring value(bytes / sizeof(wchar_t), L'\0');
        if (RegGetValueW(opened, nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, value.data(),
                         &bytes) == ERROR_SUCCESS) {
            // The second call sets `bytes` to what it copied, so trailing nulls are cut; 10 bytes
            // of "abcd" and its terminator give 5 characters, then "abcd".
            value.resize(bytes / sizeof(wchar_t));
            while (!value.empty() && value.back() == L'\0') value.pop_back();
            text = std::move(value);
        }
    }
    RegCloseKey(opened);
    return text;
}

std::optional<DWORD> registry_number(HKEY root, const std::wstring& key, const std::wstring& name) {
    DWORD value = 0;
    DWORD bytes = sizeof value;
    if (RegGetValueW(root, key.c_str(), name.c_str(), RRF_RT_REG_DWORD, nullptr, &value, &bytes) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

}  // namespace vitrail::win32
