#pragma once
// The tray module: its command names in ascending byte order (the order in which their
// permissions are inserted) and the entries of its default group in their stored order.
// The group order is data, not sorted.

#include <array>
#include <string_view>

namespace lumi::context::modules::tray {

inline constexpr std::string_view name = "tray";

inline constexpr auto commands = std::to_array<std::string_view>({
    "get_by_id",
    "new",
    "remove_by_id",
    "set_icon",
    "set_icon_as_template",
    "set_icon_with_as_template",
    "set_menu",
    "set_show_menu_on_left_click",
    "set_temp_dir_path",
    "set_title",
    "set_tooltip",
    "set_visible",
});

inline constexpr auto default_group = std::to_array<std::string_view>({
    "allow-new",
    "allow-get-by-id",
    "allow-remove-by-id",
    "allow-set-icon",
    "allow-set-menu",
    "allow-set-tooltip",
    "allow-set-title",
    "allow-set-visible",
    "allow-set-temp-dir-path",
    "allow-set-icon-as-template",
    "allow-set-icon-with-as-template",
    "allow-set-show-menu-on-left-click",
});

}  // namespace lumi::context::modules::tray
