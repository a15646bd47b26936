#pragma once
// The application's configuration as the shell receives it: identity, the application section with
// its windows, the build section, the bundle section and each plugin's settings. Settings that an
// application leaves alone hold the shell's defaults.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "context/config/window_settings.hpp"
#include "context/json_value.hpp"
#include "support/maps/hash_map.hpp"

namespace vitrail::config {

// A randomly keyed hash map compared by content: two maps that hold the same entries are equal
// whatever their hash keys.
template <class V>
struct KeyedMap {
    lumi::maps::HashMap<V> entries{};

    friend bool operator==(const KeyedMap& a, const KeyedMap& b) {
        if (a.entries.size() != b.entries.size()) return false;
        for (const auto& [key, value] : a.entries) {
            const V* other = b.entries.find(key);
            if (other == nullptr || !(*other == value)) return false;
        }
        return true;
    }
};

// Files put into a package: where they go in it, and where they come from.
using PathMap = KeyedMap<std::filesystem::path>;

struct AppSection {
    std::vector<WindowSettings> windows{};
    std::optional<std::string> content_security_policy{};
    std::optional<std::string> development_content_security_policy{};
    std::optional<std::filesystem::path> tray_icon{};
    bool lock_script_prototypes = false;
    bool private_platform_interfaces = false;
    bool expose_bridge_globally = false;
    friend bool operator==(const AppSection&, const AppSection&) = default;
};

// Where the front-end files come from: an address, one directory, or a list of files.
using FrontendDist =
    std::variant<ExternalUrl, std::filesystem::path, std::vector<std::filesystem::path>>;

struct BuildSection {
    std::optional<FrontendDist> frontend_directory{};
    std::optional<ExternalUrl> development_address{};
    std::optional<std::string> development_prepare_command{};
    std::optional<std::string> build_prepare_command{};
    std::optional<std::string> package_prepare_command{};
    std::optional<std::string> build_runner{};
    std::optional<std::vector<std::string>> enabled_features{};
    std::vector<std::filesystem::path> watched_folders{};
    bool strip_unused_commands = false;
    friend bool operator==(const BuildSection&, const BuildSection&) = default;
};

struct RpmPackage {
    std::string release{};
    std::uint32_t epoch = 0;
    std::optional<std::string> desktop_template{};
    PathMap files{};
    friend bool operator==(const RpmPackage&, const RpmPackage&) = default;
};

struct DebPackage {
    std::optional<std::vector<std::string>> depends{};
    std::optional<std::string> section{};
    std::optional<std::string> desktop_template{};
    PathMap files{};
    friend bool operator==(const DebPackage&, const DebPackage&) = default;
};

struct AppImagePackage {
    bool include_media_libraries = false;
    PathMap files{};
    friend bool operator==(const AppImagePackage&, const AppImagePackage&) = default;
};

// The shell's three Linux packages.
struct LinuxPackages {
    RpmPackage rpm{};
    DebPackage deb{};
    AppImagePackage appimage{};
    friend bool operator==(const LinuxPackages&, const LinuxPackages&) = default;
};

// Files shared by every Linux package, then the packages themselves.
struct LinuxBundle {
    PathMap shared_files{};
    PathMap shared_resources{};
    LinuxPackages packages{};
    friend bool operator==(const LinuxBundle&, const LinuxBundle&) = default;
};

struct DiskImagePosition {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    friend bool operator==(const DiskImagePosition&, const DiskImagePosition&) = default;
};

struct DiskImageWindow {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    DiskImagePosition app_position{};
    DiskImagePosition applications_folder_position{};
    std::optional<std::filesystem::path> background{};
    friend bool operator==(const DiskImageWindow&, const DiskImageWindow&) = default;
};

struct MacosBundle {
    std::optional<std::string> minimum_system_version{};
    DiskImageWindow disk_image{};
    PathMap files{};
    bool hardened_runtime = false;
    std::optional<std::vector<std::string>> frameworks{};
    std::optional<std::string> signing_identity{};
    std::optional<std::string> provider_short_name{};
    std::optional<std::filesystem::path> entitlements{};
    friend bool operator==(const MacosBundle&, const MacosBundle&) = default;
};

struct IosBundle {
    std::optional<std::string> minimum_system_version{};
    std::optional<std::string> development_team{};
    std::optional<std::vector<std::string>> frameworks{};
    friend bool operator==(const IosBundle&, const IosBundle&) = default;
};

struct AndroidBundle {
    std::uint32_t min_sdk_version = 24;
    std::optional<std::uint32_t> version_code{};
    bool increment_version_code = false;
    friend bool operator==(const AndroidBundle&, const AndroidBundle&) = default;
};

struct BundleSection {
    std::vector<std::string> bundle_icons{};
    bool active = false;
    bool make_update_archives = false;
    std::optional<std::vector<std::string>> package_formats{};
    std::optional<std::string> publisher{};
    std::optional<std::string> homepage{};
    std::optional<std::string> copyright{};
    std::optional<std::string> category{};
    std::optional<std::string> license{};
    std::optional<std::string> short_description{};
    std::optional<std::string> long_description{};
    std::optional<std::vector<std::string>> resources{};
    std::optional<std::vector<std::string>> bundled_programs{};
    LinuxBundle linux_bundle{};
    MacosBundle macos_bundle{};
    IosBundle ios_bundle{};
    AndroidBundle android_bundle{};
    friend bool operator==(const BundleSection&, const BundleSection&) = default;
};

// Each plugin's settings under the plugin's name.
using PluginSettings = KeyedMap<lumi::context::JsonValue>;

struct AppConfiguration {
    std::optional<std::string> product_name{};
    std::optional<std::string> version{};
    std::string identifier{};
    AppSection app{};
    BuildSection build_section{};
    BundleSection bundle_section{};
    PluginSettings plugins{};
    std::optional<std::string> schema_address{};
    std::optional<std::string> executable_name{};
    friend bool operator==(const AppConfiguration&, const AppConfiguration&) = default;
};

// The shell's default packaging parts. Each draws the keys of its own hash maps from the calling
// thread's random hash-key source.
LinuxPackages linux_bundle_defaults();
MacosBundle macos_bundle_defaults();
IosBundle ios_bundle_defaults();

}  // namespace vitrail::config
