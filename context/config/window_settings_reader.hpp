#pragma once
// Reads one window's settings from key/value data. Every key is read under its name or one of its
// accepted aliases; a name outside that list, or a setting given twice, is refused, and every
// setting that is missing keeps the shell's default.

#include <array>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "context/config/window_settings.hpp"

namespace vitrail::config {

enum class WindowSettingsErrorKind : std::uint8_t {
    syntax,
    not_a_record,
    unknown_field,
    duplicate_field,
    invalid_value,
};

struct WindowSettingsError {
    WindowSettingsErrorKind kind = WindowSettingsErrorKind::syntax;
    std::string field;   // the key as given; empty for a syntax error or a value that is no record
    std::string detail;  // what was wrong with the value, or where the syntax broke
    friend bool operator==(const WindowSettingsError&, const WindowSettingsError&) = default;
};

std::string_view to_string(WindowSettingsErrorKind kind) noexcept;
std::string debug_form(const WindowSettingsError& error);

// A problem with one value, before it is tied to the key that held it.
struct ValueProblem {
    WindowSettingsErrorKind kind = WindowSettingsErrorKind::invalid_value;
    std::string field;  // for a nested record: the nested key at fault
    std::string detail;
};

struct WindowSettingField {
    std::string_view name;
    std::array<std::string_view, 2> aliases;  // unused slots are empty
    std::expected<void, ValueProblem> (*read)(const nlohmann::json& value, WindowSettings& into);
    bool (*equal)(const WindowSettings& a, const WindowSettings& b);
};

// The 61 settings in their record order.
std::span<const WindowSettingField> window_setting_fields();

// The field that `key` names, by its name or an alias; nullptr for an unknown key.
const WindowSettingField* find_window_setting(std::string_view key);

// The names of the settings in which `a` and `b` differ, in record order.
std::vector<std::string_view> differing_settings(const WindowSettings& a, const WindowSettings& b);

std::expected<WindowSettings, WindowSettingsError> read_window_settings(
    const nlohmann::json& record);

// Parses the text first, so that a key written twice in one record is seen (a parsed value
// would keep only the last of them).
std::expected<WindowSettings, WindowSettingsError> read_window_settings_text(std::string_view text);

}  // namespace vitrail::config
