#pragma once
// The web-view module: its command names in ascending byte order (the order in which their
// permissions are inserted) and the entries of its default group in their stored order.
// The group order is data, not sorted.

#include <array>
#include <string_view>

namespace lumi::context::modules::webview {

inline constexpr std::string_view name = "webview";

inline constexpr auto commands = std::to_array<std::string_view>({
    "clear_all_browsing_data",
    "create_webview",
    "create_webview_window",
    "get_all_webviews",
    "internal_toggle_devtools",
    "print",
    "reparent",
    "set_webview_auto_resize",
    "set_webview_background_color",
    "set_webview_focus",
    "set_webview_position",
    "set_webview_size",
    "set_webview_zoom",
    "webview_close",
    "webview_hide",
    "webview_position",
    "webview_show",
    "webview_size",
});

inline constexpr auto default_group = std::to_array<std::string_view>({
    "allow-get-all-webviews",
    "allow-webview-position",
    "allow-webview-size",
    "allow-internal-toggle-devtools",
});

}  // namespace lumi::context::modules::webview
