/*
 * Turns the menu module's accelerator, a canonical key name plus four modifier flags, into a GDK
 * key value and modifier mask. Names in the table take GDK's spelling, other one-character names
 * are put in small letters, and any other name, such as "F5", goes to GDK as written.
 */
#include "shell/backends/gtk/host/accelerator_keys.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace vitrail::gtk {
namespace {

struct KeyName {
    std::string_view key;  // the menu module's canonical name
    std::string_view gdk;  // GDK's name of the key value
};

// Letters, digits and F1 to F24 are GDK's names too (letters in small letters).
constexpr KeyName named_keys[] = {
    {"Enter", "Return"},
    {"Tab", "Tab"},
    {"Space", "space"},
    {"Backspace", "BackSpace"},
    {"Delete", "Delete"},
    {"Escape", "Escape"},
    {"Insert", "Insert"},
    {"Home", "Home"},
    {"End", "End"},
    {"PageUp", "Page_Up"},
    {"PageDown", "Page_Down"},
    {"Up", "Up"},
    {"Down", "Down"},
    {"Left", "Left"},
    {"Right", "Right"},
    {"Plus", "plus"},
    {"Minus", "minus"},
    {"Equal", "equal"},
    {"Comma", "comma"},
    {"Period", "period"},
    {"Slash", "slash"},
    {"Semicolon", "semicolon"},
    {"Quote", "apostrophe"},
    {"BracketLeft", "bracketleft"},
    {"BracketRight", "bracketright"},
    {"Backslash", "backslash"},
    {"Backquote", "grave"},
};

}  // namespace

// "A" with control becomes key "a" with GDK_CONTROL_MASK; "PageUp" becomes "Page_Up". Alt maps to
// GDK's Mod1 mask. A name GDK does not know gives GDK_KEY_VoidSymbol, reported as key 0.
GdkAccelerator gdk_accelerator(const host::Accelerator& accelerator) {
    std::string name = accelerator.key;
    auto named = std::ranges::find(named_keys, std::string_view(name), &KeyName::key);
    if (named != std::end(named_keys))
        name = named->gdk;
    else if (name.size() == 1)
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    guint key = gdk_keyval_from_name(name.c_str());
    int modifiers = 0;
    if (accelerator.control) modifiers |= GDK_CONTROL_MASK;
    if (accelerator.shift) modifiers |= GDK_SHIFT_MASK;
    if (accelerator.alt) modifiers |= GDK_MOD1_MASK;
    if (accelerator.super) modifiers |= GDK_SUPER_MASK;
    return {key == GDK_KEY_VoidSymbol ? 0 : key, GdkModifierType(modifiers)};
}

}  // namespace vitrail::gtk
