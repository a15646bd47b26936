/*
 * Plain value types with defaults, each compared member by member, that the window settings reader
 * fills from a JSON record. WindowSettings gathers them all. Its members match, one for one and in
 * the same order, the reader's field table, and that table decides how each member is spelled in
 * the file and how its value is checked.
 */
#pragma once
// One window of the application as the shell's configuration describes it: what it shows, its
// size, position and decoration, and how its web view behaves. The settings stand in the order of
// the configuration file's keys; every default here is the shell's own.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "support/url/url_record.hpp"

namespace vitrail::config {

inline constexpr std::string_view shell_name = "Vitrail";
// Title of any window whose record gives no title.
inline constexpr std::string_view default_window_title = "Vitrail App";
// Label of any window whose record gives no label.
inline constexpr std::string_view default_window_label = "main";
// Page shown when a window's record gives no url; it is held as an application path, not as an
// address.
inline constexpr std::string_view default_app_page = "index.html";

// An absolute address, held parsed.
struct ExternalUrl {
    // The reader fills this only from a text that parse_url accepts. For proxyUrl, any other text
    // is an error.
    lumi::url::Url url{};
    friend bool operator==(const ExternalUrl&, const ExternalUrl&) = default;
};

// One of the application's own pages, served from the context's asset source.
struct AppPath {
    // Built from UTF-8 text with path_from_text. For a window url, any text that parse_url rejects
    // ends up here.
    std::filesystem::path path{};
    friend bool operator==(const AppPath&, const AppPath&) = default;
};

using WebviewUrl = std::variant<ExternalUrl, AppPath>;

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    // Alpha defaults to 255, which is opaque. Every colour form the reader accepts keeps this
    // value when it gives no alpha, except the record form, where alpha is required.
    std::uint8_t alpha = 255;
    friend bool operator==(const Color&, const Color&) = default;
};

// Read without regard to ASCII case. Any text other than "dark" gives light.
enum class Theme : std::uint8_t { light, dark };
// Read without regard to ASCII case. Any text other than "transparent" or "overlay" gives visible.
enum class TitleBarStyle : std::uint8_t { visible, transparent, overlay };
// Read only from the exact names "default" and "fluentOverlay".
enum class ScrollBarStyle : std::uint8_t { default_style, fluent_overlay };
// Read only from the exact lower-case names "disabled", "suspend" and "throttle".
enum class BackgroundThrottling : std::uint8_t { disabled, suspend, throttle };

// Used only as the record form of PreventOverflow, where the reader requires both width and
// height, each from 0 to 4294967295.
struct OverflowMargin {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    friend bool operator==(const OverflowMargin&, const OverflowMargin&) = default;
};

// Keeps the window inside the monitor's work area: on or off, or with a margin.
using PreventOverflow = std::variant<bool, OverflowMargin>;

// The reader takes any JSON number for x and y, and both are required in the record.
struct Position {
    double x = 0;
    double y = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

// Each enumerator is read from exactly one camel-case name in the reader's effect table, for
// example "hudWindow" gives hud_window. The names must match exactly.
enum class Effect : std::uint8_t {
    appearance_based,
    light,
    dark,
    medium_light,
    ultra_dark,
    titlebar,
    selection,
    menu,
    popover,
    sidebar,
    header_view,
    sheet,
    window_background,
    hud_window,
    full_screen_ui,
    tooltip,
    content_background,
    under_window_background,
    under_page_background,
    mica,
    mica_dark,
    mica_light,
    tabbed,
    tabbed_dark,
    tabbed_light,
    blur,
    acrylic,
};

enum class EffectState : std::uint8_t { follows_window_active_state, active, inactive };

// In the record, effects is required. The optional members stay absent when their key is missing
// or null.
struct WindowEffects {
    std::vector<Effect> effects{};
    std::optional<EffectState> state{};
    std::optional<double> radius{};
    std::optional<Color> color{};
    friend bool operator==(const WindowEffects&, const WindowEffects&) = default;
};

using DataStoreIdentifier = std::array<std::uint8_t, 16>;

// A default-built value is the window an empty record produces: label "main", page index.html, 800
// by 600, and the default title.
struct WindowSettings {
    std::string label{default_window_label};
    bool create = true;
    WebviewUrl url = AppPath{std::filesystem::path(default_app_page)};
    std::optional<std::string> user_agent{};
    bool drag_drop_enabled = true;
    bool center = false;
    // x and y stay absent unless given, and a null value also leaves them absent.
    std::optional<double> x{};
    std::optional<double> y{};
    // Any JSON number is taken here, whether integer or fraction, and it is not range-checked by
    // the reader.
    double width = 800;
    double height = 600;
    std::optional<double> min_width{};
    std::optional<double> min_height{};
    std::optional<double> max_width{};
    std::optional<double> max_height{};
    std::optional<PreventOverflow> prevent_overflow{};
    bool resizable = true;
    bool maximizable = true;
    bool minimizable = true;
    bool closable = true;
    std::string title{default_window_title};
    bool fullscreen = false;
    bool focus = true;
    bool focusable = true;
    bool transparent = false;
    bool maximized = false;
    bool visible = true;
    bool decorations = true;
    bool always_on_bottom = false;
    bool always_on_top = false;
    bool visible_on_all_workspaces = false;
    bool content_protected = false;
    bool skip_taskbar = false;
    std::optional<std::string> window_classname{};
    std::optional<Theme> theme{};
    TitleBarStyle title_bar_style = TitleBarStyle::visible;
    std::optional<Position> traffic_light_position{};
    bool hidden_title = false;
    bool accept_first_mouse = false;
    std::optional<std::string> tabbing_identifier{};
    std::optional<std::string> additional_browser_args{};
    bool shadow = true;
    std::optional<WindowEffects> window_effects{};
    bool incognito = false;
    std::optional<std::string> parent{};
    std::optional<ExternalUrl> proxy_url{};
    bool zoom_hotkeys_enabled = false;
    bool browser_extensions_enabled = false;
    bool use_https_scheme = false;
    // Absent unless given, which is kept apart from an explicit false.
    std::optional<bool> devtools{};
    std::optional<Color> background_color{};
    std::optional<BackgroundThrottling> background_throttling{};
    bool javascript_disabled = false;
    bool allow_link_preview = true;
    bool disable_input_accessory_view = false;
    std::optional<std::filesystem::path> data_directory{};
    // Read from a list of exactly 16 numbers, each from 0 to 255.
    std::optional<DataStoreIdentifier> data_store_identifier{};
    ScrollBarStyle scroll_bar_style = ScrollBarStyle::default_style;
    std::optional<std::string> activity_name{};
    std::optional<std::string> created_by_activity_name{};
    std::optional<std::string> requested_by_scene_identifier{};
    bool general_autofill_enabled = true;

    // Defaulted equality. differing_settings instead compares through the reader's table, member
    // by member, so it can name what differs.
    friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

}  // namespace vitrail::config
