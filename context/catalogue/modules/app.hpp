#pragma once
// The application module: its command names in ascending byte order (the order in which their
// permissions are inserted) and the entries of its default group in their stored order.
// The group order is data, not sorted.

#include <array>
#include <string_view>

namespace lumi::context::modules::app {

inline constexpr std::string_view name = "app";

inline constexpr auto commands = std::to_array<std::string_view>({
    "app_hide",
    "app_show",
    "bundle_type",
    "default_window_icon",
    "fetch_data_store_identifiers",
    "identifier",
    "name",
    "register_listener",
    "remove_data_store",
    "remove_listener",
    "set_app_theme",
    "set_dock_visibility",
    "shell_version",
    "supports_multiple_windows",
    "version",
});

inline constexpr auto default_group = std::to_array<std::string_view>({
    "allow-version",
    "allow-name",
    "allow-shell-version",
    "allow-identifier",
    "allow-bundle-type",
    "allow-register-listener",
    "allow-remove-listener",
    "allow-supports-multiple-windows",
});

}  // namespace lumi::context::modules::app
