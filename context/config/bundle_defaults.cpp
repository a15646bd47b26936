/*
 * Builds the shell's default Linux, macOS and iOS packaging parts. Any field not named keeps its
 * member default, and each empty PathMap is created inside the function that builds it.
 */
#include "context/config/app_configuration.hpp"

namespace vitrail::config {

// Only rpm differs from a default-built LinuxPackages: its release is "1".
LinuxPackages linux_bundle_defaults() {
    return LinuxPackages{
        .rpm = RpmPackage{.release = "1", .epoch = 0, .desktop_template = {}, .files = {}},
        .deb = {},
        .appimage = {},
    };
}

MacosBundle macos_bundle_defaults() {
    // The disk image window is 660 by 400, with the app icon at (180, 170) and the applications
    // folder at (480, 170) on the same row.
    return MacosBundle{
        .minimum_system_version = "10.13",
        .disk_image = DiskImageWindow{.width = 660,
                                      .height = 400,
                                      .app_position = {180, 170},
                                      .applications_folder_position = {480, 170},
                                      .background = {}},
        .files = {},
        .hardened_runtime = true,
        .frameworks = {},
        .signing_identity = {},
        .provider_short_name = {},
        .entitlements = {},
    };
}

IosBundle ios_bundle_defaults() { return IosBundle{.minimum_system_version = "14.0"}; }

}  // namespace vitrail::config
