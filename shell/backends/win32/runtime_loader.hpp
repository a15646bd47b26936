#pragma once
// Finding and loading the Microsoft Edge WebView2 runtime by ourselves: the executable imports
// only system libraries, and Microsoft's loader library is not used.
//
// The installed (Evergreen) runtime registers its version folder as the value EBWebView of
// Software\Microsoft\EdgeUpdate\ClientState\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5} in the 32-bit
// registry view, per machine (HKLM) or per user (HKCU); machine first. The folder's last name is
// the runtime's version, and its client library is EBWebView\x64\EmbeddedBrowserWebView.dll. A
// folder given through the browser-folder override (loader_overrides.hpp) is a fixed runtime and
// takes the place of the installed one.

#include <windows.h>

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "shell/backends/win32/webview2.hpp"
#include "shell/shell.hpp"

namespace vitrail::win32 {

// The library's entry point. Its first parameter is a one-byte C++ bool; the runtime calls the
// handler later, on this thread, from its message loop.
using CreateEnvironmentEntry = HRESULT(STDAPICALLTYPE*)(
    bool checkRunningInstance, int runtimeType, PCWSTR userDataFolder, IUnknown* environmentOptions,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler);

inline constexpr int installed_runtime = 0;  // the runtime type of an Evergreen install
inline constexpr int fixed_runtime = 1;      // of a folder the override gives

struct RuntimeLibrary {
    std::wstring path;
    int runtime_type = installed_runtime;
    CreateEnvironmentEntry create_environment = nullptr;  // once loaded
};

using RuntimeVersion = std::array<std::uint32_t, 4>;

// The oldest runtime Microsoft's loader accepts.
inline constexpr RuntimeVersion oldest_runtime{86, 0, 616, 0};

// The version that a version folder's last name gives ("120.0.2210.91"), if it is one.
std::optional<RuntimeVersion> version_of_folder(std::wstring_view folder);

// Where the runtime's client library is, or NoWebViewHost: none registered, or registered
// without its library (or older than oldest_runtime), or an override folder without it.
std::expected<RuntimeLibrary, ShellError> find_webview2_runtime();

// Loads the library (never unloaded again: its objects live as long as the process) and looks
// up its entry point.
std::expected<RuntimeLibrary, ShellError> load_webview2_runtime(RuntimeLibrary library);

}  // namespace vitrail::win32
