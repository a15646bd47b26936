/*
 * Looks for each loader override in a fixed order: its environment variable first, then the policy
 * values under HKLM and then HKCU, named by the executable's file name and, where the override
 * allows it, by "*". The first non-empty text found wins and comes back with a description of its
 * source for error texts; when none is found the result is empty.
 */
#include "shell/backends/win32/loader_overrides.hpp"

#include <windows.h>

#include <array>

#include "runtime/win32/wide_text.hpp"
#include "shell/backends/win32/registry.hpp"

namespace vitrail::win32 {
namespace {

using lumi::rt::win32::utf16_to_utf8;

struct OverrideName {
    const wchar_t* variable;
    const wchar_t* policy;
    bool any_application;  // whether the policy's "*" value counts
};

constexpr OverrideName browser_folder{L"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER",
                                      L"BrowserExecutableFolder", true};
constexpr OverrideName user_data_folder{L"WEBVIEW2_USER_DATA_FOLDER", L"UserDataFolder", false};

std::optional<std::wstring> environment_text(const wchar_t* name) {
    // Called with no buffer, it reports the size needed including the terminator. For a
    // five-character value it returns 6, the buffer holds 6, and the second call returns 5, to
    // which the text is trimmed.
    const DWORD length = GetEnvironmentVariableW(name, nullptr, 0);
    if (length <= 1) return std::nullopt;  // unset, or empty
    std::wstring value(length, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), length));
    return value;
}

std::wstring executable_file_name() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A result equal to the buffer's size means the path was cut short, so the buffer doubles
        // (260, 520, ...) until the whole path fits.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::optional<LoaderOverride> override_of(const OverrideName& name) {
    if (auto value = environment_text(name.variable)) {
        return LoaderOverride{std::move(*value),
                              "the environment variable " + utf16_to_utf8(name.variable)};
    }
    const std::wstring key =
        std::wstring(L"Software\\Policies\\Microsoft\\Edge\\WebView2\\") + name.policy;
    const std::wstring application = executable_file_name();
    const std::array<HKEY, 2> roots{HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER};
    for (HKEY root : roots) {
        for (const std::wstring& value_name : {application, std::wstring(L"*")}) {
            // Only the browser folder also reads the "*" value, and only after the executable's
            // own value.
            if (value_name == L"*" && !name.any_application) continue;
            auto value = registry_text(root, key, value_name);
            if (value && !value->empty()) {
                return LoaderOverride{std::move(*value),
                                      "the policy " + utf16_to_utf8(name.policy)};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<LoaderOverride> browser_folder_override() { return override_of(browser_folder); }

std::optional<LoaderOverride> user_data_folder_override() { return override_of(user_data_folder); }

}  // namespace vitrail::win32
