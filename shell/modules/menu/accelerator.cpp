#include "shell/modules/menu/accelerator.hpp"
#include "shell/modules/message.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace vitrail::modules {
namespace {

bool same_letters(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

enum class Modifier { control, shift, alt, super };

struct ModifierName {
    std::string_view name;
    Modifier modifier;
};

constexpr ModifierName modifier_names[] = {
    {"Ctrl", Modifier::control},      {"Control", Modifier::control},
    {"CmdOrCtrl", Modifier::control}, {"CommandOrControl", Modifier::control},
    {"Shift", Modifier::shift},       {"Alt", Modifier::alt},
    {"Option", Modifier::alt},        {"Super", Modifier::super},
    {"Meta", Modifier::super},        {"Cmd", Modifier::super},
    {"Command", Modifier::super},
};

// Letters, digits and F1 to F24 are their own canonical names (letters in capitals); these are
// the other keys, each with the spellings pages use.
struct KeyName {
    std::string_view spelling;
    std::string_view key;
};

constexpr KeyName named_keys[] = {
    {"Enter", "Enter"},
    {"Return", "Enter"},
    {"Tab", "Tab"},
    {"Space", "Space"},
    {"Backspace", "Backspace"},
    {"Delete", "Delete"},
    {"Del", "Delete"},
    {"Escape", "Escape"},
    {"Esc", "Escape"},
    {"Insert", "Insert"},
    {"Home", "Home"},
    {"End", "End"},
    {"PageUp", "PageUp"},
    {"PageDown", "PageDown"},
    {"Up", "Up"},
    {"ArrowUp", "Up"},
    {"Down", "Down"},
    {"ArrowDown", "Down"},
    {"Left", "Left"},
    {"ArrowLeft", "Left"},
    {"Right", "Right"},
    {"ArrowRight", "Right"},
    {"Plus", "Plus"},
    {"+", "Plus"},
    {"Minus", "Minus"},
    {"-", "Minus"},
    {"=", "Equal"},
    {"Equal", "Equal"},
    {",", "Comma"},
    {"Comma", "Comma"},
    {".", "Period"},
    {"Period", "Period"},
    {"/", "Slash"},
    {"Slash", "Slash"},
    {";", "Semicolon"},
    {"Semicolon", "Semicolon"},
    {"'", "Quote"},
    {"Quote", "Quote"},
    {"[", "BracketLeft"},
    {"BracketLeft", "BracketLeft"},
    {"]", "BracketRight"},
    {"BracketRight", "BracketRight"},
    {"\\", "Backslash"},
    {"Backslash", "Backslash"},
    {"`", "Backquote"},
    {"Backquote", "Backquote"},
};

constexpr auto canonical_named_keys = std::to_array<std::string_view>({
    "Enter",     "Tab",   "Space",       "Backspace",    "Delete",    "Escape",    "Insert",
    "Home",      "End",   "PageUp",      "PageDown",     "Up",        "Down",      "Left",
    "Right",     "Plus",  "Minus",       "Equal",        "Comma",     "Period",    "Slash",
    "Semicolon", "Quote", "BracketLeft", "BracketRight", "Backslash", "Backquote",
});

// The canonical name of `token` as a key, or "" when it names none.
std::string key_name(std::string_view token) {
    if (token.size() == 1 && std::isalnum(static_cast<unsigned char>(token[0])))
        return std::string(1,
                           static_cast<char>(std::toupper(static_cast<unsigned char>(token[0]))));
    if (token.size() >= 2 && token.size() <= 3 && (token[0] == 'F' || token[0] == 'f')) {
        int number = 0;
        for (char digit : token.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(digit))) return {};
            number = number * 10 + (digit - '0');
        }
        if (number >= 1 && number <= 24 && token[1] != '0') return message("F", number);
        return {};
    }
    for (const KeyName& named : named_keys)
        if (same_letters(named.spelling, token)) return std::string(named.key);
    return {};
}

void set(host::Accelerator& accelerator, Modifier modifier) {
    switch (modifier) {
        case Modifier::control:
            accelerator.control = true;
            break;
        case Modifier::shift:
            accelerator.shift = true;
            break;
        case Modifier::alt:
            accelerator.alt = true;
            break;
        case Modifier::super:
            accelerator.super = true;
            break;
    }
}

}  // namespace

std::span<const std::string_view> accelerator_key_names() noexcept { return canonical_named_keys; }

std::expected<host::Accelerator, std::string> parse_accelerator(std::string_view text) {
    host::Accelerator accelerator;
    std::string_view rest = text;
    while (true) {
        // A "+" at the start of what is left is a token of its own: the key "+".
        std::size_t plus = rest.find('+', 1);
        std::string_view token = rest.substr(0, plus);
        if (plus == std::string_view::npos) {
            accelerator.key = key_name(token);
            if (accelerator.key.empty())
                return std::unexpected(
                    message("'", text, "' is not an accelerator: '", token, "' is not a key"));
            return accelerator;
        }
        auto modifier = std::ranges::find_if(modifier_names, [&](const ModifierName& name) {
            return same_letters(name.name, token);
        });
        if (modifier == std::end(modifier_names))
            return std::unexpected(
                message("'", text, "' is not an accelerator: '", token, "' is not a modifier"));
        set(accelerator, modifier->modifier);
        rest = rest.substr(plus + 1);
    }
}

}  // namespace vitrail::modules
