/*
 * Parses keyboard shortcut text such as "Ctrl+Shift+S" into a host::Accelerator. Every
 * "+"-separated token before the last must be a modifier from modifier_names, and the last token
 * must be a key, which key_name turns into its canonical name. Both matches ignore ASCII case.
 * accelerator_key_names hands out the fixed list of canonical named keys, and a compile-time check
 * keeps that list in step with named_keys. Failures come back as a message that quotes the whole
 * text and the token that did not fit.
 */
#include "shell/modules/menu/accelerator.hpp"
#include "shell/modules/message.hpp"

#include <algorithm>
#include <array>

#include "support/text/ascii.hpp"

namespace vitrail::modules {
namespace {

using lumi::text::equal_ignoring_ascii_case;

enum class Modifier { control, shift, alt, super };

struct ModifierName {
    std::string_view name;
    Modifier modifier;
};

// Several spellings map to one modifier. "CmdOrCtrl" and "CommandOrControl" both set control,
// while "Cmd", "Command" and "Meta" set super. parse_accelerator matches these case-insensitively,
// so "ctrl" also counts.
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
    // What a page may write, compared ignoring ASCII case.
    std::string_view spelling;
    // The canonical name stored in Accelerator::key and listed in canonical_named_keys.
    std::string_view key;
};

// Symbols have spellings of their own ("+" and "-" for Plus and Minus). The search is linear, and
// the first matching spelling wins.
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

// The keys of named_keys once each, written out so that accelerator_key_names can hand out a
// constant list; the check keeps the two tables in step.
constexpr bool every_named_key_is_canonical() {
    for (const KeyName& named : named_keys)
        if (std::ranges::find(canonical_named_keys, named.key) == canonical_named_keys.end())
            return false;
    return true;
}
// Adding a key to named_keys without listing it in canonical_named_keys stops compilation here.
static_assert(every_named_key_is_canonical());

// The canonical name of `token` as a key, or "" when it names none.
std::string key_name(std::string_view token) {
    // A single letter or digit is its own key, with letters upper-cased: "s" gives "S" and "7"
    // gives "7". A lone "+" is not alphanumeric, so it falls through to named_keys.
    if (token.size() == 1 && lumi::text::is_ascii_alphanumeric(token[0]))
        return std::string(1, lumi::text::to_ascii_upper(token[0]));
    // Any token of two or three characters that starts with F or f is decided here and never
    // reaches named_keys. For example, "f11" reads the digits "11" and gives "F11", while "F0",
    // "F25" and "Fx" give "".
    if (token.size() >= 2 && token.size() <= 3 && (token[0] == 'F' || token[0] == 'f')) {
        int number = 0;
        for (char digit : token.substr(1)) {
            if (!lumi::text::is_ascii_digit(digit)) return {};
            // There are at most two digits, so the number stays below 100.
            number = number * 10 + (digit - '0');
        }
        // Requiring token[1] != '0' rejects "F01", which gives each function key a single
        // spelling.
        if (number >= 1 && number <= 24 && token[1] != '0') return message("F", number);
        return {};
    }
    for (const KeyName& named : named_keys)
        if (equal_ignoring_ascii_case(named.spelling, token)) return std::string(named.key);
    // The empty string means "no key", and parse_accelerator reports it as such.
    return {};
}

// A repeated modifier, as in "Ctrl+Control+S", sets the same flag again and is not an error.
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

// The span views a constexpr array, so it stays valid for the life of the program.
std::span<const std::string_view> accelerator_key_names() noexcept { return canonical_named_keys; }

// Trace for "Ctrl++": "+" is found at 4, so "Ctrl" sets control and rest becomes "+". No further
// "+" is found, so the key is Plus. Empty text gives an empty last token and fails as "not a key".
// So does a trailing "+", as in "Ctrl+".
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
            // The key can only be the last token. "S+Ctrl" fails at "S", which is not a modifier.
            return accelerator;
        }
        auto modifier = std::ranges::find_if(modifier_names, [&](const ModifierName& name) {
            return equal_ignoring_ascii_case(name.name, token);
        });
        if (modifier == std::end(modifier_names))
            return std::unexpected(
                message("'", text, "' is not an accelerator: '", token, "' is not a modifier"));
        set(accelerator, modifier->modifier);
        // Skips the "+" itself, so the next token starts just after it.
        rest = rest.substr(plus + 1);
    }
}

}  // namespace vitrail::modules
