#include "shell/backends/win32/host/win32_directories.hpp"

// windows.h comes first: the others need its types.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <array>

#include "runtime/win32/wide_text.hpp"
#include "shell/main_thread.hpp"

namespace vitrail::win32 {
namespace {

using host::BaseDirectory;

enum class Root { none, known_folder, temporary };

// Where each directory lives: its root, whether the application's identifier comes below it,
// and the names below that.
struct Place {
    BaseDirectory directory;
    Root root;
    const KNOWNFOLDERID* folder = nullptr;
    bool application = false;
    const wchar_t* below = nullptr;
};

constexpr Place places[] = {
    {BaseDirectory::app_data, Root::known_folder, &FOLDERID_RoamingAppData, true},
    {BaseDirectory::app_local_data, Root::known_folder, &FOLDERID_LocalAppData, true},
    {BaseDirectory::app_config, Root::known_folder, &FOLDERID_RoamingAppData, true},
    {BaseDirectory::app_cache, Root::known_folder, &FOLDERID_LocalAppData, true},
    {BaseDirectory::app_log, Root::known_folder, &FOLDERID_LocalAppData, true, L"logs"},
    {BaseDirectory::home, Root::known_folder, &FOLDERID_Profile},
    {BaseDirectory::desktop, Root::known_folder, &FOLDERID_Desktop},
    {BaseDirectory::documents, Root::known_folder, &FOLDERID_Documents},
    {BaseDirectory::downloads, Root::known_folder, &FOLDERID_Downloads},
    {BaseDirectory::pictures, Root::known_folder, &FOLDERID_Pictures},
    {BaseDirectory::music, Root::known_folder, &FOLDERID_Music},
    {BaseDirectory::videos, Root::known_folder, &FOLDERID_Videos},
    {BaseDirectory::templates, Root::known_folder, &FOLDERID_Templates},
    {BaseDirectory::public_share, Root::known_folder, &FOLDERID_Public},
    // Windows has no folder that goes with the session, as $XDG_RUNTIME_DIR does.
    {BaseDirectory::runtime, Root::none},
    {BaseDirectory::temp, Root::temporary},
    // The user's own fonts, as $XDG_DATA_HOME/fonts is on Linux; the system's are in the
    // Windows folder.
    {BaseDirectory::fonts, Root::known_folder, &FOLDERID_LocalAppData, false,
     L"Microsoft\\Windows\\Fonts"},
    {BaseDirectory::cache, Root::known_folder, &FOLDERID_LocalAppData},
    {BaseDirectory::config, Root::known_folder, &FOLDERID_RoamingAppData},
    {BaseDirectory::data, Root::known_folder, &FOLDERID_RoamingAppData},
    {BaseDirectory::local_data, Root::known_folder, &FOLDERID_LocalAppData},
    // Nor one for state kept between runs apart from data, as $XDG_STATE_HOME is.
    {BaseDirectory::state, Root::none},
};

constexpr bool in_directory_order() {
    for (std::size_t i = 0; i < std::size(places); ++i)
        if (static_cast<std::size_t>(places[i].directory) != i) return false;
    return std::size(places) == static_cast<std::size_t>(BaseDirectory::state) + 1;
}
static_assert(in_directory_order(), "resolve reads the table by the directory's number");

std::optional<std::wstring> known_folder(const KNOWNFOLDERID& folder) {
    // Not verified: the path is only worked out, whether or not the folder exists yet.
    PWSTR path = nullptr;
    const HRESULT result = SHGetKnownFolderPath(folder, KF_FLAG_DONT_VERIFY, nullptr, &path);
    std::optional<std::wstring> found;
    if (SUCCEEDED(result) && path != nullptr && path[0] != L'\0') found = path;
    CoTaskMemFree(path);
    return found;
}

std::optional<std::wstring> temp_folder() {
    std::array<wchar_t, MAX_PATH + 1> path{};
    const DWORD length = GetTempPathW(static_cast<DWORD>(path.size()), path.data());
    if (length == 0 || length >= path.size()) return std::nullopt;
    std::wstring folder(path.data(), length);
    // "C:\Users\u\AppData\Local\Temp\": the trailing separator goes, as every other answer has
    // none.
    if (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
    return folder;
}

void append(std::wstring& path, std::wstring_view name) {
    if (!path.ends_with(L'\\')) path += L'\\';
    path += name;
}

}  // namespace

std::optional<std::string> Win32Directories::resolve(BaseDirectory directory) {
    expect_main_thread();
    const Place& place = places[static_cast<std::size_t>(directory)];
    std::optional<std::wstring> path;
    if (place.root == Root::known_folder) path = known_folder(*place.folder);
    if (place.root == Root::temporary) path = temp_folder();
    if (!path) return std::nullopt;
    if (place.application) {
        std::optional<std::wstring> identifier = lumi::rt::win32::utf8_to_utf16_strict(identifier_);
        if (!identifier) return std::nullopt;
        append(*path, *identifier);
    }
    if (place.below != nullptr) append(*path, place.below);
    // Names reach the page as JSON text, which must be UTF-8; a folder whose name holds an
    // unpaired surrogate has no answer rather than a wrong one.
    return lumi::rt::win32::utf16_to_utf8_strict(*path);
}

}  // namespace vitrail::win32
