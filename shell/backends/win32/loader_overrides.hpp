#pragma once
// The developer and administrator overrides that Microsoft's loader honours and that reach an
// application which loads the runtime itself: the runtime's folder and the user data folder.
// (The runtime reads the additional-arguments override on its own, and the channel overrides
// choose among preview channels, which this loader does not search.)
//
// Each comes from its environment variable (WEBVIEW2_BROWSER_EXECUTABLE_FOLDER,
// WEBVIEW2_USER_DATA_FOLDER) when that is set and not empty, else from the policy key
// Software\Policies\Microsoft\Edge\WebView2\<name> under HKLM, then HKCU, whose value is named
// after the executable's file name ("lumidraft.exe") or, for the folder only, "*".

#include <optional>
#include <string>

namespace vitrail::win32 {

struct LoaderOverride {
    std::wstring value;
    std::string source;  // where it came from, for error texts
};

std::optional<LoaderOverride> browser_folder_override();
std::optional<LoaderOverride> user_data_folder_override();

}  // namespace vitrail::win32
