// Base directories from the real known folders under Wine, held against the folders that the
// system's environment names for the same user.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "shell/backends/win32/host/win32_directories.hpp"

namespace vitrail::win32 {
namespace {

using host::BaseDirectory;

// A missing variable records a failure but still returns an empty text, so the remaining
// expectations run.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    EXPECT_NE(value, nullptr) << name;
    return value != nullptr ? value : "";
}

// Folders for the app append the identifier: data and config go under the roaming folder, local
// data and cache under the local one, and logs one level below that.
TEST(Win32Directories, FollowTheKnownFolders) {
    Win32Directories directories("com.quorvane.lumidraft");
    const std::string roaming = environment("APPDATA");
    const std::string local = environment("LOCALAPPDATA");
    const std::string id = "\\com.quorvane.lumidraft";
    const std::pair<BaseDirectory, std::string> expected[] = {
        {BaseDirectory::app_data, roaming + id},
        {BaseDirectory::app_config, roaming + id},
        {BaseDirectory::app_local_data, local + id},
        {BaseDirectory::app_cache, local + id},
        {BaseDirectory::app_log, local + id + "\\logs"},
        {BaseDirectory::home, environment("USERPROFILE")},
        {BaseDirectory::public_share, environment("PUBLIC")},
        {BaseDirectory::fonts, local + "\\Microsoft\\Windows\\Fonts"},
        {BaseDirectory::cache, local},
        {BaseDirectory::local_data, local},
        {BaseDirectory::config, roaming},
        {BaseDirectory::data, roaming},
    };
    // resolve returns an optional text, which equals a plain text only when it is set; on failure
    // the folder is printed as a number.
    for (const auto& [directory, path] : expected)
        EXPECT_EQ(directories.resolve(directory), path) << static_cast<int>(directory);
}

TEST(Win32Directories, TheUsersFoldersLieInTheProfile) {
    Win32Directories directories("com.quorvane.lumidraft");
    const std::filesystem::path profile = environment("USERPROFILE");
    for (BaseDirectory directory :
         {BaseDirectory::desktop, BaseDirectory::documents, BaseDirectory::downloads,
          BaseDirectory::pictures, BaseDirectory::music, BaseDirectory::videos,
          BaseDirectory::templates}) {
        std::optional<std::string> path = directories.resolve(directory);
        ASSERT_TRUE(path) << static_cast<int>(directory);
        // Requiring the separator after the profile keeps a sibling folder whose name merely
        // starts with the profile's name from passing.
        EXPECT_TRUE(path->starts_with(profile.string() + "\\")) << *path;
    }
}

TEST(Win32Directories, TempHasNoTrailingSeparatorAndWindowsHasNoRuntimeOrState) {
    Win32Directories directories("com.quorvane.lumidraft");
    std::string temp = environment("TEMP");
    // TEMP may end with a backslash; one is dropped to match the form that resolve returns.
    if (temp.ends_with('\\')) temp.pop_back();
    EXPECT_EQ(directories.resolve(BaseDirectory::temp), temp);
    EXPECT_EQ(directories.resolve(BaseDirectory::runtime), std::nullopt);
    EXPECT_EQ(directories.resolve(BaseDirectory::state), std::nullopt);
}

TEST(Win32Directories, AnIdentifierThatIsNotUtf8NamesNoFolder) {
    // The byte 0xFF makes the identifier invalid UTF-8, so only folders built from it are refused;
    // data needs no identifier and still resolves.
    Win32Directories directories("com.\xff.lumidraft");
    EXPECT_EQ(directories.resolve(BaseDirectory::app_data), std::nullopt);
    EXPECT_TRUE(directories.resolve(BaseDirectory::data));
}

}  // namespace
}  // namespace vitrail::win32
