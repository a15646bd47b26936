/*
 * Finds the WebView2 client library and loads it. An override folder is used when one is given,
 * and its errors are returned as they are. Otherwise the installed runtime's folder is read from
 * the registry, machine first and then user. A folder counts only if its version is new enough and
 * it holds the library. load_webview2_runtime then loads that path and looks up the entry point.
 */
#include "shell/backends/win32/runtime_loader.hpp"

#include <cwctype>

#include "runtime/win32/wide_text.hpp"
#include "shell/backends/win32/loader_overrides.hpp"
#include "shell/backends/win32/registry.hpp"

namespace vitrail::win32 {
namespace {

using lumi::rt::win32::utf16_to_utf8;

constexpr const wchar_t* client_state_key =
    L"Software\\Microsoft\\EdgeUpdate\\ClientState\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";
constexpr const wchar_t* version_folder_value = L"EBWebView";
// Appended to a runtime folder; `client_library + 1` drops the leading backslash in messages.
constexpr const wchar_t* client_library = L"\\EBWebView\\x64\\EmbeddedBrowserWebView.dll";
constexpr const char* entry_point = "CreateWebViewEnvironmentWithOptionsInternal";
constexpr std::string_view not_installed = "the Microsoft Edge WebView2 runtime is not installed";

ShellError no_host(std::string detail) {
    return ShellError{ShellErrorKind::no_web_view_host, std::move(detail)};
}

bool is_file(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring without_trailing_separators(std::wstring folder) {
    while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    return folder;
}

// A relative folder is taken from the executable's own folder, as Microsoft's loader does.
std::wstring absolute_folder(const std::wstring& folder) {
    // A UNC path ("\\server\x") or a drive with a separator ("C:\x") is absolute; "C:x" is not,
    // and is joined to the executable's folder.
    const bool absolute =
        folder.starts_with(L"\\\\") ||
        (folder.size() >= 3 && folder[1] == L':' && (folder[2] == L'\\' || folder[2] == L'/'));
    if (absolute) return folder;
    std::wstring executable(MAX_PATH, L'\0');
    executable.resize(GetModuleFileNameW(nullptr, executable.data(), MAX_PATH));
    // The find result plus one keeps the executable's separator: "D:\app\shell.exe" and "rt" give
    // "D:\app\rt"; with no separator the folder comes back unchanged.
    return executable.substr(0, executable.find_last_of(L"\\/") + 1) + folder;
}

bool is_browser_folder(std::wstring folder) {
    for (wchar_t& c : folder) c = static_cast<wchar_t>(std::towlower(c));
    for (wchar_t& c : folder) c = c == L'/' ? L'\\' : c;
    // Lower case, backslashes only, and one more at the end, so "C:/Program
    // Files/Microsoft/Edge/Application" matches as well as its subfolders.
    return (folder + L"\\").find(L"\\edge\\application\\") != std::wstring::npos;
}

std::expected<RuntimeLibrary, ShellError> fixed_runtime_library(const LoaderOverride& folder) {
    const std::wstring base = without_trailing_separators(absolute_folder(folder.value));
    if (is_browser_folder(base)) {
        return std::unexpected(no_host("the folder '" + utf16_to_utf8(base) + "' that " +
                                       folder.source +
                                       " names is a Microsoft Edge browser's, not a WebView2 "
                                       "runtime's"));
    }
    RuntimeLibrary library{base + client_library, fixed_runtime};
    if (!is_file(library.path)) {
        return std::unexpected(no_host("the WebView2 runtime folder '" + utf16_to_utf8(base) +
                                       "' that " + folder.source + " names holds no " +
                                       utf16_to_utf8(client_library + 1)));
    }
    return library;
}

// The installed runtime's library registered under `root`, if it is there and new enough.
std::optional<RuntimeLibrary> installed_runtime_library(HKEY root) {
    const auto folder =
        registry_text(root, client_state_key, version_folder_value, KEY_WOW64_32KEY);
    if (!folder) return std::nullopt;
    const std::wstring base = without_trailing_separators(*folder);
    const auto version = version_of_folder(base);
    if (!version || *version < oldest_runtime) return std::nullopt;
    RuntimeLibrary library{base + client_library, installed_runtime};
    if (!is_file(library.path)) return std::nullopt;
    return library;
}

}  // namespace

std::optional<RuntimeVersion> version_of_folder(std::wstring_view folder) {
    const std::size_t slash = folder.find_last_of(L"\\/");
    std::wstring_view name = slash == std::wstring_view::npos ? folder : folder.substr(slash + 1);
    RuntimeVersion version{};
    // Exactly four numeric parts with a dot between each pair: "1.2.3" fails on the missing dot,
    // and "1.2.3.4.5" leaves ".5" behind, so it fails at the end.
    for (std::size_t part = 0; part < version.size(); ++part) {
        if (part > 0) {
            if (!name.starts_with(L'.')) return std::nullopt;
            name.remove_prefix(1);
        }
        std::uint64_t value = 0;
        std::size_t digits = 0;
        while (digits < name.size() && name[digits] >= L'0' && name[digits] <= L'9') {
            value = value * 10 + static_cast<std::uint64_t>(name[digits] - L'0');
            // Checked after each digit, so the value never exceeds about ten times UINT32_MAX,
            // well inside 64 bits.
            if (value > UINT32_MAX) return std::nullopt;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        version[part] = static_cast<std::uint32_t>(value);
        name.remove_prefix(digits);
    }
    if (!name.empty()) return std::nullopt;
    return version;
}

std::expected<RuntimeLibrary, ShellError> find_webview2_runtime() {
    // An override folder decides alone: its error is not followed by a search for an installed
    // runtime.
    if (const auto folder = browser_folder_override()) return fixed_runtime_library(*folder);
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        if (auto library = installed_runtime_library(root)) return std::move(*library);
    }
    return std::unexpected(no_host(std::string(not_installed)));
}

std::expected<RuntimeLibrary, ShellError> load_webview2_runtime(RuntimeLibrary library) {
    // Given a full path, this flag makes the loader search the library's own folder for its
    // dependencies.
    HMODULE module = LoadLibraryExW(library.path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr) {
        return std::unexpected(
            no_host("the WebView2 runtime's library '" + utf16_to_utf8(library.path) +
                    "' cannot be loaded (os error " + std::to_string(GetLastError()) + ")"));
    }
    // Casting through void* turns the FARPROC into the entry point's own type.
    library.create_environment = reinterpret_cast<CreateEnvironmentEntry>(
        reinterpret_cast<void*>(GetProcAddress(module, entry_point)));
    if (library.create_environment == nullptr) {
        return std::unexpected(no_host("the WebView2 runtime's library '" +
                                       utf16_to_utf8(library.path) + "' has no entry point " +
                                       entry_point));
    }
    return library;
}

}  // namespace vitrail::win32
