/*
 * Reads one window's settings from a JSON record into WindowSettings. A table of 61 entries maps
 * each configuration key, and up to two aliases, to a reader and a comparer for one member.
 * read_window_settings looks up each key in that table, rejects unknown or repeated fields, and
 * decodes each value into a defaults-filled WindowSettings through the decode template, which
 * dispatches on the member's type. Nested records accept only their own keys, and a problem's
 * location is written as the top key, a dot, and the nested key. read_window_settings_text parses
 * raw text first, catching malformed JSON and exact repeated keys, and then hands the record on.
 */
#include "context/config/window_settings_reader.hpp"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "context/config/paths.hpp"
#include "support/text/ascii.hpp"
#include "support/text/enumerator_names.hpp"
#include "support/text/quoted.hpp"
#include "support/url/url.hpp"

namespace vitrail::config {
namespace {

using nlohmann::json;
using Read = std::expected<void, ValueProblem>;

// The field is left empty on purpose. decode_member or read_window_settings fills in where the
// problem happened.
std::unexpected<ValueProblem> invalid(std::string detail) {
    return std::unexpected(
        ValueProblem{WindowSettingsErrorKind::invalid_value, {}, std::move(detail)});
}

using lumi::text::equal_ignoring_ascii_case;

// A nested record may hold only the keys it knows; the problem names the nested key.
Read only_known_keys(const json& record, std::initializer_list<std::string_view> known) {
    // Any nested record passes through here, so a value that is not an object fails with "expected
    // a record". For example, a number given as trafficLightPosition fails this way.
    if (!record.is_object()) return invalid("expected a record");
    for (const auto& [key, value] : record.items()) {
        // Nested keys must match exactly. Aliases are looked up only for top-level settings.
        if (std::ranges::find(known, key) == known.end()) {
            return std::unexpected(ValueProblem{WindowSettingsErrorKind::unknown_field, key,
                                                "unknown field in a nested record"});
        }
    }
    return {};
}

// Declared ahead because decode_member and the record readers below recurse through decode, which
// is defined after them.
template <class T>
Read decode(const json& value, T& out);

// Reads `record[key]` into `out` when the key is there; a missing key keeps `out`.
template <class T>
Read decode_member(const json& record, std::string_view key, T& out, bool required = false) {
    // Every caller has already checked with only_known_keys that `record` is an object, so find is
    // used on an object.
    const auto at = record.find(key);
    if (at == record.end()) {
        if (required) return invalid("the key `" + std::string(key) + "` is missing");
        return {};
    }
    Read read = decode(*at, out);
    // The key is written only when the inner reader left the field empty, so a deeper key keeps
    // its name. For example, "alpha": 300 inside backgroundColor gives field "alpha" here, and
    // "backgroundColor.alpha" at the top.
    if (!read && read.error().field.empty()) read.error().field = key;
    return read;
}

template <class Unsigned>
Read decode_unsigned(const json& value, Unsigned& out) {
    // Only JSON integer tokens pass, so 1.0 fails even though its value is whole.
    if (!value.is_number_integer()) return invalid("expected a whole number");
    // The sign is checked before the value is read as std::uint64_t, because reading a negative
    // integer that way would wrap it to a huge number.
    const bool negative = !value.is_number_unsigned() && value.get<std::int64_t>() < 0;
    // The upper bound follows the target type. For example, 256 into a std::uint8_t fails with
    // "from 0 to 255".
    if (negative || value.get<std::uint64_t>() > std::numeric_limits<Unsigned>::max()) {
        return invalid("expected a whole number from 0 to " +
                       std::to_string(std::uint64_t{std::numeric_limits<Unsigned>::max()}));
    }
    out = static_cast<Unsigned>(value.get<std::uint64_t>());
    return {};
}

Read decode_bool(const json& value, bool& out) {
    if (!value.is_boolean()) return invalid("expected a flag");
    out = value.get<bool>();
    return {};
}

Read decode_number(const json& value, double& out) {
    // Integer and fraction tokens are both accepted and converted to double.
    if (!value.is_number()) return invalid("expected a number");
    out = value.get<double>();
    return {};
}

Read decode_text(const json& value, std::string& out) {
    if (!value.is_string()) return invalid("expected a text");
    out = value.get<std::string>();
    return {};
}

Read decode_path(const json& value, std::filesystem::path& out) {
    if (!value.is_string()) return invalid("expected a path");
    // The text's bytes are taken as UTF-8, the same way on every system.
    out = path_from_text(value.get_ref<const std::string&>());
    return {};
}

Read decode_external_url(const json& value, ExternalUrl& out) {
    if (!value.is_string()) return invalid("expected an address");
    auto parsed = lumi::url::parse_url(value.get_ref<const std::string&>());
    // Unlike a window url, this value must parse. A plain path is an error here.
    if (!parsed) return invalid("not an absolute address: " + debug_form(parsed.error()));
    out = ExternalUrl{std::move(*parsed)};
    return {};
}

// An absolute address is an external page; anything else names one of the application's own.
Read decode_webview_url(const json& value, WebviewUrl& out) {
    if (!value.is_string()) return invalid("expected an address or a path");
    const auto& text = value.get_ref<const std::string&>();
    // Any text that parse_url accepts is taken as an external page. Any other text becomes an
    // AppPath, so a string value never fails here.
    if (auto parsed = lumi::url::parse_url(text)) {
        out = ExternalUrl{std::move(*parsed)};
    } else {
        out = AppPath{path_from_text(text)};
    }
    return {};
}

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA", the "#" optional; a missing alpha is opaque.
Read decode_color_text(std::string_view text, Color& out) {
    if (text.starts_with('#')) text.remove_prefix(1);
    // After the optional '#', only lengths 3, 4, 6 and 8 pass. For example, "#12345" fails.
    const bool short_form = text.size() == 3 || text.size() == 4;
    if (!short_form && text.size() != 6 && text.size() != 8) {
        return invalid("expected a colour of 3, 4, 6 or 8 hexadecimal digits");
    }
    // width is the number of digits per channel. The short form reads its single digit twice, so
    // "#F80" gives red 15*16+15 = 255, green 8*16+8 = 136, blue 0, and alpha 255.
    const std::size_t width = short_form ? 1 : 2;
    std::array<std::uint8_t, 4> parts{0, 0, 0, 255};
    // The loop runs once per channel present, three or four times. With three channels, the alpha
    // part keeps its 255.
    for (std::size_t i = 0; i * width < text.size(); ++i) {
        int part = 0;
        for (std::size_t j = 0; j < 2; ++j) {
            // In the long form, j picks each of the channel's two digits. In the short form the
            // index ignores j, which repeats the single digit.
            const int digit = lumi::text::hex_digit_value(text[i * width + (short_form ? 0 : j)]);
            if (digit < 0) return invalid("expected hexadecimal digits in a colour");
            part = part * 16 + digit;
        }
        parts[i] = static_cast<std::uint8_t>(part);
    }
    // out is written only after every digit has been checked, so a failed read leaves the previous
    // colour in place.
    out = Color{parts[0], parts[1], parts[2], parts[3]};
    return {};
}

Read decode_color(const json& value, Color& out) {
    if (value.is_string()) return decode_color_text(value.get_ref<const std::string&>(), out);
    if (value.is_array()) {
        // A list gives red, green, blue and an optional alpha, each from 0 to 255. For example,
        // [255, 0, 0] is opaque red, and [0, 0, 0, 256] fails.
        if (value.size() != 3 && value.size() != 4) {
            return invalid("expected a colour of three or four numbers");
        }
        std::array<std::uint8_t, 4> parts{0, 0, 0, 255};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (auto read = decode_unsigned(value[i], parts[i]); !read) return read;
        }
        out = Color{parts[0], parts[1], parts[2], parts[3]};
        return {};
    }
    if (value.is_object()) {
        if (auto read = only_known_keys(value, {"red", "green", "blue", "alpha"}); !read) {
            return read;
        }
        // In the record form all four keys are required, alpha included, unlike the text and list
        // forms.
        Color color;
        for (auto [key, part] :
             {std::pair{"red", &color.red}, std::pair{"green", &color.green},
              std::pair{"blue", &color.blue}, std::pair{"alpha", &color.alpha}}) {
            if (auto read = decode_member(value, key, *part, true); !read) return read;
        }
        out = color;
        return {};
    }
    return invalid("expected a colour: a text, a list of numbers or a record");
}

// A choice read from one of its exact names.
template <class Choice, std::size_t N>
Read decode_exact_choice(const json& value, Choice& out,
                         const std::array<std::pair<std::string_view, Choice>, N>& names) {
    // Matching is exact and case-sensitive, unlike the theme and title bar style readers.
    if (!value.is_string()) return invalid("expected a text");
    const auto& text = value.get_ref<const std::string&>();
    for (const auto& [name, choice] : names) {
        if (text == name) {
            out = choice;
            return {};
        }
    }
    return invalid("`" + text + "` is none of the known choices");
}

Read decode_theme(const json& value, Theme& out) {
    if (!value.is_string()) return invalid("expected a text");
    // Any text other than "dark", in any ASCII case, gives light, so an unknown name is not
    // reported.
    out = equal_ignoring_ascii_case(value.get_ref<const std::string&>(), "dark") ? Theme::dark
                                                                                 : Theme::light;
    return {};
}

Read decode_title_bar_style(const json& value, TitleBarStyle& out) {
    if (!value.is_string()) return invalid("expected a text");
    const auto& text = value.get_ref<const std::string&>();
    // Each name is compared without regard to ASCII case, and any other text falls back to
    // visible.
    out = equal_ignoring_ascii_case(text, "transparent") ? TitleBarStyle::transparent
          : equal_ignoring_ascii_case(text, "overlay")   ? TitleBarStyle::overlay
                                                         : TitleBarStyle::visible;
    return {};
}

// Each table pairs a configuration spelling with its enumerator, and decode_exact_choice scans it
// in order.
constexpr std::array scroll_bar_styles{
    std::pair{std::string_view("default"), ScrollBarStyle::default_style},
    std::pair{std::string_view("fluentOverlay"), ScrollBarStyle::fluent_overlay},
};

constexpr std::array throttling_policies{
    std::pair{std::string_view("disabled"), BackgroundThrottling::disabled},
    std::pair{std::string_view("suspend"), BackgroundThrottling::suspend},
    std::pair{std::string_view("throttle"), BackgroundThrottling::throttle},
};

constexpr std::array effect_states{
    std::pair{std::string_view("followsWindowActiveState"),
              EffectState::follows_window_active_state},
    std::pair{std::string_view("active"), EffectState::active},
    std::pair{std::string_view("inactive"), EffectState::inactive},
};

// Holds 27 entries, one camel-case name for each Effect enumerator.
constexpr std::array<std::pair<std::string_view, Effect>, 27> effect_names{{
    {"appearanceBased", Effect::appearance_based},
    {"light", Effect::light},
    {"dark", Effect::dark},
    {"mediumLight", Effect::medium_light},
    {"ultraDark", Effect::ultra_dark},
    {"titlebar", Effect::titlebar},
    {"selection", Effect::selection},
    {"menu", Effect::menu},
    {"popover", Effect::popover},
    {"sidebar", Effect::sidebar},
    {"headerView", Effect::header_view},
    {"sheet", Effect::sheet},
    {"windowBackground", Effect::window_background},
    {"hudWindow", Effect::hud_window},
    {"fullScreenUI", Effect::full_screen_ui},
    {"tooltip", Effect::tooltip},
    {"contentBackground", Effect::content_background},
    {"underWindowBackground", Effect::under_window_background},
    {"underPageBackground", Effect::under_page_background},
    {"mica", Effect::mica},
    {"micaDark", Effect::mica_dark},
    {"micaLight", Effect::mica_light},
    {"tabbed", Effect::tabbed},
    {"tabbedDark", Effect::tabbed_dark},
    {"tabbedLight", Effect::tabbed_light},
    {"blur", Effect::blur},
    {"acrylic", Effect::acrylic},
}};

Read decode_prevent_overflow(const json& value, PreventOverflow& out) {
    // A flag turns the check on or off. Any other value must be a record with both width and
    // height, for example {"width": 10, "height": 20}.
    if (value.is_boolean()) {
        out = value.get<bool>();
        return {};
    }
    if (auto read = only_known_keys(value, {"width", "height"}); !read) return read;
    // Reads into a local value so that `out` stays unchanged if the second member fails.
    OverflowMargin margin;
    if (auto read = decode_member(value, "width", margin.width, true); !read) return read;
    if (auto read = decode_member(value, "height", margin.height, true); !read) return read;
    out = margin;
    return {};
}

Read decode_position(const json& value, Position& out) {
    if (auto read = only_known_keys(value, {"x", "y"}); !read) return read;
    // Reads into a local value so that a missing y leaves `out` as it was.
    Position position;
    if (auto read = decode_member(value, "x", position.x, true); !read) return read;
    if (auto read = decode_member(value, "y", position.y, true); !read) return read;
    out = position;
    return {};
}

Read decode_effects(const json& value, WindowEffects& out) {
    if (auto read = only_known_keys(value, {"effects", "state", "radius", "color"}); !read) {
        return read;
    }
    // Reads into a local value, so a failure in any member leaves `out` untouched.
    WindowEffects effects;
    // The effects list is required. State, radius and colour may be missing or null.
    if (auto read = decode_member(value, "effects", effects.effects, true); !read) return read;
    if (auto read = decode_member(value, "state", effects.state); !read) return read;
    if (auto read = decode_member(value, "radius", effects.radius); !read) return read;
    if (auto read = decode_member(value, "color", effects.color); !read) return read;
    out = std::move(effects);
    return {};
}

Read decode_store_identifier(const json& value, DataStoreIdentifier& out) {
    // out.size() is the identifier's fixed length of 16, so a shorter or longer list fails before
    // any element is read.
    if (!value.is_array() || value.size() != out.size()) {
        return invalid("expected exactly 16 numbers from 0 to 255");
    }
    DataStoreIdentifier identifier{};
    for (std::size_t i = 0; i < identifier.size(); ++i) {
        if (auto read = decode_unsigned(value[i], identifier[i]); !read) return read;
    }
    out = identifier;
    return {};
}

// Lets decode recognise optional members, so that null can clear them.
template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};

template <class T>
Read decode(const json& value, T& out) {
    if constexpr (is_optional<T>::value) {
        // Null reads as absent, like a missing key.
        if (value.is_null()) {
            out.reset();
            return {};
        }
        // The inner value is decoded into a fresh default first, so a failure leaves the member as
        // it was, and a non-null value always replaces it whole.
        typename T::value_type inner{};
        if (auto read = decode(value, inner); !read) return read;
        out = std::move(inner);
        return {};
    } else if constexpr (std::is_same_v<T, bool>) {
        return decode_bool(value, out);
    } else if constexpr (std::is_same_v<T, double>) {
        return decode_number(value, out);
    } else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::uint32_t>) {
        return decode_unsigned(value, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return decode_text(value, out);
    } else if constexpr (std::is_same_v<T, std::filesystem::path>) {
        return decode_path(value, out);
    } else if constexpr (std::is_same_v<T, WebviewUrl>) {
        return decode_webview_url(value, out);
    } else if constexpr (std::is_same_v<T, ExternalUrl>) {
        return decode_external_url(value, out);
    } else if constexpr (std::is_same_v<T, Color>) {
        return decode_color(value, out);
    } else if constexpr (std::is_same_v<T, Theme>) {
        return decode_theme(value, out);
    } else if constexpr (std::is_same_v<T, TitleBarStyle>) {
        return decode_title_bar_style(value, out);
    } else if constexpr (std::is_same_v<T, ScrollBarStyle>) {
        return decode_exact_choice(value, out, scroll_bar_styles);
    } else if constexpr (std::is_same_v<T, BackgroundThrottling>) {
        return decode_exact_choice(value, out, throttling_policies);
    } else if constexpr (std::is_same_v<T, EffectState>) {
        return decode_exact_choice(value, out, effect_states);
    } else if constexpr (std::is_same_v<T, Effect>) {
        return decode_exact_choice(value, out, effect_names);
    } else if constexpr (std::is_same_v<T, std::vector<Effect>>) {
        // Every element must be a known effect name. A single bad element fails the whole list,
        // and `out` keeps its old value.
        if (!value.is_array()) return invalid("expected a list of effects");
        std::vector<Effect> effects(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (auto read = decode(value[i], effects[i]); !read) return read;
        }
        out = std::move(effects);
        return {};
    } else if constexpr (std::is_same_v<T, PreventOverflow>) {
        return decode_prevent_overflow(value, out);
    } else if constexpr (std::is_same_v<T, Position>) {
        return decode_position(value, out);
    } else if constexpr (std::is_same_v<T, WindowEffects>) {
        return decode_effects(value, out);
    } else {
        // Any member type not handled above fails to compile here instead of being read some other
        // way.
        static_assert(std::is_same_v<T, DataStoreIdentifier>);
        return decode_store_identifier(value, out);
    }
}

// Instantiated once per member pointer, so each table entry reads straight into its own member of
// the settings being built.
template <auto Member>
Read read_member(const json& value, WindowSettings& into) {
    return decode(value, into.*Member);
}

template <auto Member>
bool equal_member(const WindowSettings& a, const WindowSettings& b) {
    return a.*Member == b.*Member;
}

// Unused alias slots stay empty views. find_window_setting guards against those empty slots.
template <auto Member>
constexpr WindowSettingField field(std::string_view name, std::string_view alias = {},
                                   std::string_view second_alias = {}) {
    return {name, {alias, second_alias}, &read_member<Member>, &equal_member<Member>};
}

using W = WindowSettings;

// Lists the members in WindowSettings order, with the camel-case name first and the hyphenated
// spellings as aliases. An entry's position is its index in read_window_settings' seen flags, and
// this order is also the order of the names differing_settings returns.
constexpr std::array<WindowSettingField, 61> fields{{
    field<&W::label>("label"),
    field<&W::create>("create"),
    field<&W::url>("url"),
    field<&W::user_agent>("userAgent", "user-agent"),
    field<&W::drag_drop_enabled>("dragDropEnabled", "drag-drop-enabled"),
    field<&W::center>("center"),
    field<&W::x>("x"),
    field<&W::y>("y"),
    field<&W::width>("width"),
    field<&W::height>("height"),
    field<&W::min_width>("minWidth", "min-width"),
    field<&W::min_height>("minHeight", "min-height"),
    field<&W::max_width>("maxWidth", "max-width"),
    field<&W::max_height>("maxHeight", "max-height"),
    field<&W::prevent_overflow>("preventOverflow", "prevent-overflow"),
    field<&W::resizable>("resizable"),
    field<&W::maximizable>("maximizable"),
    field<&W::minimizable>("minimizable"),
    field<&W::closable>("closable"),
    field<&W::title>("title"),
    field<&W::fullscreen>("fullscreen"),
    field<&W::focus>("focus"),
    field<&W::focusable>("focusable"),
    field<&W::transparent>("transparent"),
    field<&W::maximized>("maximized"),
    field<&W::visible>("visible"),
    field<&W::decorations>("decorations"),
    field<&W::always_on_bottom>("alwaysOnBottom", "always-on-bottom"),
    field<&W::always_on_top>("alwaysOnTop", "always-on-top"),
    field<&W::visible_on_all_workspaces>("visibleOnAllWorkspaces", "visible-on-all-workspaces"),
    field<&W::content_protected>("contentProtected", "content-protected"),
    field<&W::skip_taskbar>("skipTaskbar", "skip-taskbar"),
    field<&W::window_classname>("windowClassname"),
    field<&W::theme>("theme"),
    field<&W::title_bar_style>("titleBarStyle", "title-bar-style"),
    field<&W::traffic_light_position>("trafficLightPosition", "traffic-light-position"),
    field<&W::hidden_title>("hiddenTitle", "hidden-title"),
    field<&W::accept_first_mouse>("acceptFirstMouse", "accept-first-mouse"),
    field<&W::tabbing_identifier>("tabbingIdentifier", "tabbing-identifier"),
    field<&W::additional_browser_args>("additionalBrowserArgs", "additional-browser-args"),
    field<&W::shadow>("shadow"),
    field<&W::window_effects>("windowEffects", "window-effects"),
    field<&W::incognito>("incognito"),
    field<&W::parent>("parent"),
    field<&W::proxy_url>("proxyUrl", "proxy-url"),
    field<&W::zoom_hotkeys_enabled>("zoomHotkeysEnabled", "zoom-hotkeys-enabled"),
    field<&W::browser_extensions_enabled>("browserExtensionsEnabled", "browser-extensions-enabled"),
    field<&W::use_https_scheme>("useHttpsScheme", "use-https-scheme"),
    field<&W::devtools>("devtools"),
    field<&W::background_color>("backgroundColor", "background-color"),
    field<&W::background_throttling>("backgroundThrottling", "background-throttling"),
    field<&W::javascript_disabled>("javascriptDisabled", "javascript-disabled"),
    field<&W::allow_link_preview>("allowLinkPreview", "allow-link-preview"),
    field<&W::disable_input_accessory_view>("disableInputAccessoryView",
                                            "disable-input-accessory-view",
                                            "disable_input_accessory_view"),
    field<&W::data_directory>("dataDirectory", "data-directory"),
    field<&W::data_store_identifier>("dataStoreIdentifier", "data-store-identifier"),
    field<&W::scroll_bar_style>("scrollBarStyle", "scroll-bar-style"),
    field<&W::activity_name>("activityName", "activity-name"),
    field<&W::created_by_activity_name>("createdByActivityName", "created-by-activity-name"),
    field<&W::requested_by_scene_identifier>("requestedBySceneIdentifier",
                                             "requested-by-scene-identifier"),
    field<&W::general_autofill_enabled>("generalAutofillEnabled", "general-autofill-enabled"),
}};

constexpr lumi::text::EnumeratorNames<WindowSettingsErrorKind,
                                      WindowSettingsErrorKind::invalid_value>
    kind_names{"Syntax", "NotARecord", "UnknownField", "DuplicateField", "InvalidValue"};

WindowSettingsError error_at(WindowSettingsErrorKind kind, std::string field, std::string detail) {
    return WindowSettingsError{kind, std::move(field), std::move(detail)};
}

}  // namespace

std::string_view to_string(WindowSettingsErrorKind kind) noexcept { return kind_names[kind]; }

std::string debug_form(const WindowSettingsError& error) {
    // The field may be any key of the given record: quoting keeps the form on one line.
    std::string out =
        "WindowSettingsError { kind: " + std::string(to_string(error.kind)) + ", field: ";
    lumi::text::append_quoted(out, error.field);
    out += ", detail: ";
    lumi::text::append_quoted(out, error.detail);
    return out + " }";
}

// The table has static storage, so the returned span stays valid for the life of the program.
std::span<const WindowSettingField> window_setting_fields() { return fields; }

const WindowSettingField* find_window_setting(std::string_view key) {
    // A linear scan over the table; the first entry whose name or alias equals the key is
    // returned.
    for (const auto& candidate : fields) {
        // Without the non-empty check, an empty key would match the empty alias slot of the first
        // entry that has one, instead of falling through to the empty-name comparison.
        if (candidate.name == key || (!key.empty() && std::ranges::find(candidate.aliases, key) !=
                                                          candidate.aliases.end())) {
            return &candidate;
        }
    }
    return nullptr;
}

std::vector<std::string_view> differing_settings(const WindowSettings& a, const WindowSettings& b) {
    std::vector<std::string_view> names;
    for (const auto& candidate : fields) {
        // Each entry compares only its own member. For example, two settings that differ in width
        // and title give {"width", "title"}, in table order.
        if (!candidate.equal(a, b)) names.push_back(candidate.name);
    }
    return names;
}

std::expected<WindowSettings, WindowSettingsError> read_window_settings(const json& record) {
    // A top-level value that is not an object is reported as not_a_record with an empty field,
    // which keeps it apart from invalid values nested inside.
    if (!record.is_object()) {
        return std::unexpected(
            error_at(WindowSettingsErrorKind::not_a_record, {}, "expected a record of settings"));
    }
    // Starts from the shell's defaults, and only the keys present overwrite members.
    WindowSettings settings;
    // One flag per table entry, so a name and its aliases all mark the same flag.
    std::array<bool, fields.size()> seen{};
    for (const auto& [key, value] : record.items()) {
        const WindowSettingField* setting = find_window_setting(key);
        if (setting == nullptr) {
            return std::unexpected(
                error_at(WindowSettingsErrorKind::unknown_field, key, "unknown field"));
        }
        // The pointer difference gives the entry's index in fields. For example, "userAgent" and
        // then "user-agent" both land on entry 3, and the second is reported as a duplicate_field
        // named "userAgent".
        bool& was_seen = seen[static_cast<std::size_t>(setting - fields.data())];
        if (was_seen) {
            return std::unexpected(error_at(WindowSettingsErrorKind::duplicate_field,
                                            std::string(setting->name), "given twice"));
        }
        was_seen = true;
        // Reading stops at the first failing key. Members already written into `settings` are
        // discarded together with it.
        if (auto read = setting->read(value, settings); !read) {
            ValueProblem problem = std::move(read.error());
            // A problem with no field of its own is placed at the top key. A nested problem is
            // joined to it with a dot, for example "windowEffects.radius".
            const std::string where = problem.field.empty() ? key : key + "." + problem.field;
            return std::unexpected(error_at(problem.kind, where, std::move(problem.detail)));
        }
    }
    return settings;
}

std::expected<WindowSettings, WindowSettingsError> read_window_settings_text(
    std::string_view text) {
    // The keys of every open record, innermost last.
    std::vector<std::set<std::string, std::less<>>> open_records;
    // Only the first repeated key is kept.
    std::optional<std::string> repeated;
    // The callback sees every key as it is parsed, because the parsed record holds each key only
    // once and cannot show a repeat afterwards. It returns true so that no value is dropped.
    const json::parser_callback_t watch = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) {
            open_records.emplace_back();
        } else if (event == json::parse_event_t::object_end) {
            open_records.pop_back();
        } else if (event == json::parse_event_t::key && !repeated && !open_records.empty()) {
            const auto& key = parsed.get_ref<const std::string&>();
            if (!open_records.back().insert(key).second) repeated = key;
        }
        return true;
    };
    // With exceptions turned off, malformed text yields a discarded value instead of throwing.
    json record = json::parse(text.begin(), text.end(), watch, /*allow_exceptions=*/false);
    // Malformed text is reported before any repeated key.
    if (record.is_discarded()) {
        return std::unexpected(
            error_at(WindowSettingsErrorKind::syntax, {}, "the text is not well-formed JSON"));
    }
    if (repeated) {
        // A repeated key that is a setting name or alias is reported under the setting's name. Any
        // other repeated key, such as a nested "red", keeps its own spelling.
        const WindowSettingField* setting = find_window_setting(*repeated);
        return std::unexpected(error_at(WindowSettingsErrorKind::duplicate_field,
                                        setting ? std::string(setting->name) : *repeated,
                                        "given twice"));
    }
    // Exact repeats are caught above. A key given once under its name and once under an alias gets
    // through here and is then reported by read_window_settings.
    return read_window_settings(record);
}

}  // namespace vitrail::config
