#include "shell/backends/win32/host/accelerator_keys.hpp"

#include <string_view>

#include "runtime/win32/wide_text.hpp"

namespace vitrail::win32 {
namespace {

using lumi::rt::win32::utf8_to_utf16;

// The keys whose canonical name is not their character, with their virtual keys (a second one
// where the keyboard has the key twice) and the text a menu shows.
struct NamedKey {
    std::string_view key;
    WORD virtual_key;
    WORD second_key;
    const wchar_t* text;
};

constexpr NamedKey named_keys[] = {
    {"Enter", VK_RETURN, 0, L"Enter"},
    {"Tab", VK_TAB, 0, L"Tab"},
    {"Space", VK_SPACE, 0, L"Space"},
    {"Backspace", VK_BACK, 0, L"Backspace"},
    {"Delete", VK_DELETE, 0, L"Del"},
    {"Escape", VK_ESCAPE, 0, L"Esc"},
    {"Insert", VK_INSERT, 0, L"Ins"},
    {"Home", VK_HOME, 0, L"Home"},
    {"End", VK_END, 0, L"End"},
    {"PageUp", VK_PRIOR, 0, L"PgUp"},
    {"PageDown", VK_NEXT, 0, L"PgDn"},
    {"Up", VK_UP, 0, L"Up"},
    {"Down", VK_DOWN, 0, L"Down"},
    {"Left", VK_LEFT, 0, L"Left"},
    {"Right", VK_RIGHT, 0, L"Right"},
    {"Plus", VK_OEM_PLUS, VK_ADD, L"+"},
    {"Minus", VK_OEM_MINUS, VK_SUBTRACT, L"-"},
    // The keys of punctuation are where a US keyboard has them; other layouts move some.
    {"Equal", VK_OEM_PLUS, 0, L"="},
    {"Comma", VK_OEM_COMMA, 0, L","},
    {"Period", VK_OEM_PERIOD, 0, L"."},
    {"Slash", VK_OEM_2, 0, L"/"},
    {"Semicolon", VK_OEM_1, 0, L";"},
    {"Quote", VK_OEM_7, 0, L"'"},
    {"BracketLeft", VK_OEM_4, 0, L"["},
    {"BracketRight", VK_OEM_6, 0, L"]"},
    {"Backslash", VK_OEM_5, 0, L"\\"},
    {"Backquote", VK_OEM_3, 0, L"`"},
};

struct Key {
    WORD virtual_key = 0;
    WORD second_key = 0;
    std::wstring text;
};

// The number of a function key's name ("F11"), or 0.
int function_key(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return 0;
    int number = 0;
    for (char digit : name.substr(1)) {
        if (digit < '0' || digit > '9') return 0;
        number = number * 10 + (digit - '0');
    }
    return number <= 24 ? number : 0;
}

// Letters (in capitals) and digits are their own virtual keys; F1 to F24 follow VK_F1.
Key key_of(const std::string& name) {
    if (name.size() == 1) return {static_cast<WORD>(name[0]), 0, utf8_to_utf16(name)};
    if (int number = function_key(name))
        return {static_cast<WORD>(VK_F1 + number - 1), 0, utf8_to_utf16(name)};
    for (const NamedKey& named : named_keys)
        if (named.key == name) return {named.virtual_key, named.second_key, named.text};
    return {};
}

}  // namespace

std::vector<ACCEL> accelerator_entries(const host::Accelerator& accelerator, WORD command) {
    const Key key = key_of(accelerator.key);
    if (key.virtual_key == 0 || accelerator.super) return {};
    BYTE flags = FVIRTKEY;
    if (accelerator.control) flags |= FCONTROL;
    if (accelerator.shift) flags |= FSHIFT;
    if (accelerator.alt) flags |= FALT;
    std::vector<ACCEL> entries{{flags, key.virtual_key, command}};
    if (key.second_key != 0) entries.push_back({flags, key.second_key, command});
    return entries;
}

std::wstring accelerator_text(const host::Accelerator& accelerator) {
    std::wstring text;
    if (accelerator.control) text += L"Ctrl+";
    if (accelerator.shift) text += L"Shift+";
    if (accelerator.alt) text += L"Alt+";
    if (accelerator.super) text += L"Win+";
    return text + key_of(accelerator.key).text;
}

}  // namespace vitrail::win32
