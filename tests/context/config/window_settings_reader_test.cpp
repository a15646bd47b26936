/*
 * Tests the window settings reader. read_window_settings_text parses JSON text and
 * read_window_settings takes an already parsed json value; each gives either WindowSettings or a
 * WindowSettingsError that carries a kind, a field name and a detail. The read_ok and read_error
 * helpers wrap the text form: each records a test failure when the result is the other outcome,
 * then returns a default value so the test can go on. The cases cover the defaults, the table of
 * names and aliases, refused input, colour forms, case rules for choices, compound values and
 * differing_settings.
 */
#include "context/config/window_settings_reader.hpp"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vitrail::config {
namespace {

using nlohmann::json;
using Kind = WindowSettingsErrorKind;

// On failure, reports the text together with the error's debug form, then falls back to default
// settings.
WindowSettings read_ok(std::string_view text) {
    auto read = read_window_settings_text(text);
    EXPECT_TRUE(read.has_value()) << text << ": " << (read ? "" : debug_form(read.error()));
    return read.value_or(WindowSettings{});
}

WindowSettingsError read_error(std::string_view text) {
    auto read = read_window_settings_text(text);
    EXPECT_FALSE(read.has_value()) << text;
    // Returns a default-built error when the read succeeded against expectation.
    return read ? WindowSettingsError{} : read.error();
}

TEST(WindowSettingsReader, MissingKeysTakeTheShellDefaults) {
    const WindowSettings read = read_ok("{}");
    // An empty object reads as default-built settings, and the checks below pin what those
    // defaults are.
    EXPECT_EQ(read, WindowSettings{});
    EXPECT_EQ(read.label, "main");
    EXPECT_EQ(read.title, "Vitrail App");
    ASSERT_TRUE(std::holds_alternative<AppPath>(read.url));
    EXPECT_EQ(std::get<AppPath>(read.url).path, std::filesystem::path("index.html"));
    EXPECT_EQ(read.width, 800);
    EXPECT_EQ(read.height, 600);
    // Absent, never zero.
    EXPECT_FALSE(read.min_width.has_value());
    EXPECT_FALSE(read.min_height.has_value());
    EXPECT_FALSE(read.background_color.has_value());
}

TEST(WindowSettingsReader, AcceptsExactlyTheNamesAndAliasesOfTheTable) {
    std::size_t names = 0;
    // Each row has a name and two alias slots, and empty slots are skipped; every name present
    // must look up its own row.
    for (const WindowSettingField& field : window_setting_fields()) {
        for (std::string_view name : {field.name, field.aliases[0], field.aliases[1]}) {
            if (name.empty()) continue;
            ++names;
            EXPECT_EQ(find_window_setting(name), &field) << name;
        }
    }
    // 61 rows together carry 97 non-empty names.
    EXPECT_EQ(window_setting_fields().size(), 61u);
    EXPECT_EQ(names, 97u);
}

TEST(WindowSettingsReader, AliasesSetTheSameSetting) {
    for (const char* key : {"disableInputAccessoryView", "disable-input-accessory-view",
                            "disable_input_accessory_view"}) {
        // dump() builds text whose only key is this spelling.
        const WindowSettings read = read_ok(json{{key, true}}.dump());
        EXPECT_TRUE(read.disable_input_accessory_view) << key;
    }
    // Kebab-case aliases set the same fields as the other spellings.
    EXPECT_EQ(read_ok(R"({"min-width": 320, "always-on-top": true})").min_width, 320);
    EXPECT_TRUE(read_ok(R"({"always-on-top": true})").always_on_top);
    // The hex pairs give 0x2A=42, 0x10=16 and 0x08=8, and alpha defaults to 255.
    EXPECT_EQ(read_ok(R"({"background-color": "#2A1008"})").background_color,
              (Color{42, 16, 8, 255}));
}

TEST(WindowSettingsReader, RefusesUnknownAndDuplicateFieldsNamingThem) {
    struct Case {
        const char* text;
        Kind kind;
        const char* field;
    };
    // Refusals name the field involved. Unknown names are refused, case changes such as "Width"
    // included. A name given twice, or two spellings of one setting, counts as a duplicate, and in
    // both alias cases the error names the camel-case spelling whichever came first. A nested
    // unknown name is reported with a dotted path. Refusals of the whole text carry an empty
    // field.
    const Case cases[] = {
        {R"({"window-classname": "x"})", Kind::unknown_field, "window-classname"},
        {R"({"Width": 10})", Kind::unknown_field, "Width"},
        {R"({"width": 10, "width": 20})", Kind::duplicate_field, "width"},
        {R"({"minWidth": 10, "min-width": 20})", Kind::duplicate_field, "minWidth"},
        {R"({"disable_input_accessory_view": true, "disableInputAccessoryView": false})",
         Kind::duplicate_field, "disableInputAccessoryView"},
        {R"({"trafficLightPosition": {"x": 1, "y": 2, "z": 3}})", Kind::unknown_field,
         "trafficLightPosition.z"},
        {R"({"width": "wide"})", Kind::invalid_value, "width"},
        {R"({"preventOverflow": {"width": -1, "height": 2}})", Kind::invalid_value,
         "preventOverflow.width"},
        {R"([1, 2])", Kind::not_a_record, ""},
        {R"({"width": )", Kind::syntax, ""},
    };
    for (const Case& c : cases) {
        const WindowSettingsError error = read_error(c.text);
        EXPECT_EQ(error.kind, c.kind) << c.text << ": " << debug_form(error);
        EXPECT_EQ(error.field, c.field) << c.text;
    }
    // debug_form writes the kind, the quoted field and the detail on one line.
    EXPECT_EQ(
        debug_form(read_error(R"({"window-classname": "x"})")),
        R"(WindowSettingsError { kind: UnknownField, field: "window-classname", detail: "unknown field" })");
    // A key of the caller's own cannot break the one-line form.
    EXPECT_EQ(
        debug_form(read_error("{\"a\\\"\\n\": 1}")),
        R"(WindowSettingsError { kind: UnknownField, field: "a\"\x0a", detail: "unknown field" })");
}

TEST(WindowSettingsReader, ReadsEveryColourForm) {
    struct Case {
        json value;
        Color colour;
    };
    // The accepted forms are hex with or without '#' in 6 or 8 digits ("80" gives alpha 128),
    // 3-digit shorthand where each digit doubles ("f" gives 255), an array of 3 or 4 numbers, or a
    // record naming all four channels. Alpha is 255 when not given.
    const Case cases[] = {
        {"#2A1008", {42, 16, 8, 255}},
        {"2a100880", {42, 16, 8, 128}},
        {"#fff", {255, 255, 255, 255}},
        {json::array({42, 16, 8}), {42, 16, 8, 255}},
        {json::array({42, 16, 8, 0}), {42, 16, 8, 0}},
        {json{{"red", 1}, {"green", 2}, {"blue", 3}, {"alpha", 4}}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        auto read = read_window_settings(json{{"backgroundColor", c.value}});
        ASSERT_TRUE(read.has_value()) << c.value.dump() << ": " << debug_form(read.error());
        EXPECT_EQ(read->background_color, c.colour) << c.value.dump();
    }
    // Refused: five hex digits, a non-hex digit, a channel above 255, only two numbers, a
    // fraction, a record without alpha, and a bare number.
    for (const json& bad :
         {json("#12345"), json("#gg0000"), json::array({256, 0, 0}), json::array({1, 2}),
          json::array({1.5, 2, 3}), json{{"red", 1}, {"green", 2}, {"blue", 3}}, json(7)}) {
        EXPECT_FALSE(read_window_settings(json{{"backgroundColor", bad}}).has_value())
            << bad.dump();
    }
    // null reads as an absent colour rather than an error.
    EXPECT_FALSE(read_ok(R"({"backgroundColor": null})").background_color.has_value());
}

TEST(WindowSettingsReader, ComparesChoicesAsTheShellDoes) {
    // theme ignores case, and unknown text such as "darkish" falls back to light instead of
    // failing.
    for (const char* dark : {"dark", "DARK", "Dark"}) {
        EXPECT_EQ(read_ok(json{{"theme", dark}}.dump()).theme, Theme::dark) << dark;
    }
    EXPECT_EQ(read_ok(R"({"theme": "darkish"})").theme, Theme::light);
    EXPECT_EQ(read_ok(R"({"titleBarStyle": "OVERLAY"})").title_bar_style, TitleBarStyle::overlay);
    EXPECT_EQ(read_ok(R"({"title-bar-style": "Transparent"})").title_bar_style,
              TitleBarStyle::transparent);
    // "hidden" is not refused; it reads as the visible style.
    EXPECT_EQ(read_ok(R"({"titleBarStyle": "hidden"})").title_bar_style, TitleBarStyle::visible);
    // These two are exact.
    EXPECT_EQ(read_ok(R"({"scrollBarStyle": "fluentOverlay"})").scroll_bar_style,
              ScrollBarStyle::fluent_overlay);
    // scrollBarStyle and backgroundThrottling need the exact case, and any other case is
    // invalid_value.
    EXPECT_EQ(read_error(R"({"scrollBarStyle": "FluentOverlay"})").kind, Kind::invalid_value);
    EXPECT_EQ(read_ok(R"({"backgroundThrottling": "suspend"})").background_throttling,
              BackgroundThrottling::suspend);
    // null throttling reads as absent.
    EXPECT_FALSE(read_ok(R"({"backgroundThrottling": null})").background_throttling.has_value());
    EXPECT_EQ(read_error(R"({"backgroundThrottling": "Suspend"})").kind, Kind::invalid_value);
}

TEST(WindowSettingsReader, ReadsTheCompoundKinds) {
    const WindowSettings read = read_ok(R"({
        "url": "https://example.org/a?b#c",
        "preventOverflow": {"width": 4, "height": 5},
        "trafficLightPosition": {"x": 1.5, "y": 2},
        "windowEffects": {"effects": ["mica", "hudWindow"], "state": "active", "radius": 3,
                          "color": [1, 2, 3]},
        "dataStoreIdentifier": [0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,255],
        "dataDirectory": "profiles/one",
        "proxyUrl": "http://127.0.0.1:8080"
    })");
    // An absolute address becomes an ExternalUrl, and href returns its text unchanged.
    ASSERT_TRUE(std::holds_alternative<ExternalUrl>(read.url));
    EXPECT_EQ(lumi::url::href(std::get<ExternalUrl>(read.url).url), "https://example.org/a?b#c");
    // preventOverflow takes either a margin record or a bool, as the check on true shows below.
    EXPECT_EQ(read.prevent_overflow, PreventOverflow(OverflowMargin{4, 5}));
    EXPECT_EQ(read.traffic_light_position, (Position{1.5, 2}));
    ASSERT_TRUE(read.window_effects.has_value());
    EXPECT_THAT(read.window_effects->effects,
                testing::ElementsAre(Effect::mica, Effect::hud_window));
    EXPECT_EQ(read.window_effects->state, EffectState::active);
    EXPECT_EQ(read.window_effects->color, (Color{1, 2, 3, 255}));
    // dataStoreIdentifier takes 16 numbers; the three-number form is refused below.
    EXPECT_EQ(read.data_store_identifier->back(), 255);
    EXPECT_EQ(read.data_directory, std::filesystem::path("profiles/one"));
    // The proxy's port comes back as the text "8080".
    EXPECT_EQ(lumi::url::port(read.proxy_url->url), "8080");

    EXPECT_EQ(read_ok(R"({"preventOverflow": true})").prevent_overflow, PreventOverflow(true));
    EXPECT_EQ(read_error(R"({"dataStoreIdentifier": [1, 2, 3]})").kind, Kind::invalid_value);
    // Effect names must match exactly, so "Mica" is refused.
    EXPECT_EQ(read_error(R"({"windowEffects": {"effects": ["Mica"]}})").kind, Kind::invalid_value);
    EXPECT_EQ(read_error(R"({"proxyUrl": "not an address"})").kind, Kind::invalid_value);
    // Not an absolute address: one of the application's own pages.
    EXPECT_EQ(read_ok(R"({"url": "settings/page.html"})").url,
              WebviewUrl(AppPath{std::filesystem::path("settings/page.html")}));
}

TEST(WindowSettingsReader, NamesTheSettingsInWhichTwoRecordsDiffer) {
    WindowSettings changed;
    changed.center = true;
    // differing_settings reports camel-case names, and a minimum of zero counts as different from
    // an absent one.
    changed.min_height = 0;  // present with zero differs from absent
    EXPECT_THAT(differing_settings(changed, WindowSettings{}),
                testing::ElementsAre("center", "minHeight"));
    EXPECT_TRUE(differing_settings(WindowSettings{}, WindowSettings{}).empty());
}

}  // namespace
}  // namespace vitrail::config
