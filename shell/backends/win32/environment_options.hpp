#pragma once
// The options object handed to the runtime's entry point. The runtime only reads it, through its
// getters, and frees the texts they give; it must always find a real target version.

#include <string>

#include "shell/backends/win32/com_ref.hpp"
#include "shell/backends/win32/webview2.hpp"

namespace vitrail::win32 {

// The runtime whose interface set the shell is written against: the one that came with the
// interface tables our declarations follow (SDK 1.0.1462.37).
inline constexpr const wchar_t* target_browser_version = L"108.0.1462.37";

// Answers ICoreWebView2EnvironmentOptions and, for the browser extensions' switch,
// ICoreWebView2EnvironmentOptions6.
ComRef<ICoreWebView2EnvironmentOptions> make_environment_options(
    std::wstring additional_browser_arguments, bool browser_extensions);

}  // namespace vitrail::win32
