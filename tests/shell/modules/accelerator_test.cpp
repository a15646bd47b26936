// Accelerators as pages write them: modifiers in any spelling and case, every kind of key, and
// texts that are no accelerator.

#include <gtest/gtest.h>

#include "shell/modules/menu/accelerator.hpp"

namespace vitrail::modules {
namespace {

using host::Accelerator;

// One text and the accelerator it must parse to.
struct Case {
    std::string text;
    Accelerator accelerator;
};

// Lets gtest name a failing parameter by its text.
void PrintTo(const Case& c, std::ostream* out) { *out << c.text; }

class Accelerators : public testing::TestWithParam<Case> {};

TEST_P(Accelerators, ParseToModifiersAndACanonicalKey) {
    auto parsed = parse_accelerator(GetParam().text);
    // ASSERT stops the test before a failed parse would be dereferenced on the next line.
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(*parsed, GetParam().accelerator);
}

// Only control is set; the other modifiers keep their defaults.
Accelerator ctrl(std::string key) { return {.control = true, .key = std::move(key)}; }

// CmdOrCtrl and Ctrl give control, but Cmd gives super and Option gives alt. Letter and function
// keys come back upper case. Spellings such as Return, ArrowUp, Del, Esc, +, - and , come back as
// Enter, Up, Delete, Escape, Plus, Minus and Comma. In Ctrl++ the second plus is the key.
INSTANTIATE_TEST_SUITE_P(
    Cases, Accelerators,
    testing::Values(Case{"CmdOrCtrl+S", ctrl("S")}, Case{"commandorcontrol+s", ctrl("S")},
                    Case{"Control+7", ctrl("7")},
                    Case{"Ctrl+Shift+Alt+Super+Z",
                         {.control = true, .shift = true, .alt = true, .super = true, .key = "Z"}},
                    Case{"Cmd+Option+Q", {.alt = true, .super = true, .key = "Q"}},
                    Case{"F11", {.key = "F11"}}, Case{"f24", {.key = "F24"}},
                    Case{"Alt+F4", {.alt = true, .key = "F4"}}, Case{"Ctrl+Return", ctrl("Enter")},
                    Case{"Ctrl+ArrowUp", ctrl("Up")}, Case{"Ctrl++", ctrl("Plus")},
                    Case{"Ctrl+Plus", ctrl("Plus")}, Case{"Ctrl+-", ctrl("Minus")},
                    Case{"Ctrl+,", ctrl("Comma")},
                    Case{"Shift+Del", {.shift = true, .key = "Delete"}},
                    Case{"Esc", {.key = "Escape"}}));

TEST(Accelerators, NameWhatIsNotAKeyOrModifier) {
    // Each error quotes the whole text and then the part refused. The cases are a modifier after
    // the key, a bare modifier as the key, function keys outside F1 to F24, a non-ASCII key and a
    // two-letter key.
    const std::pair<std::string_view, std::string_view> refused[] = {
        {"", "'' is not an accelerator: '' is not a key"},
        {"Ctrl+", "'Ctrl+' is not an accelerator: '' is not a key"},
        {"Ctrl+Shift", "'Ctrl+Shift' is not an accelerator: 'Shift' is not a key"},
        {"Hyper+S", "'Hyper+S' is not an accelerator: 'Hyper' is not a modifier"},
        {"S+Ctrl", "'S+Ctrl' is not an accelerator: 'S' is not a modifier"},
        {"Ctrl+F25", "'Ctrl+F25' is not an accelerator: 'F25' is not a key"},
        {"Ctrl+F0", "'Ctrl+F0' is not an accelerator: 'F0' is not a key"},
        {"Ctrl+é", "'Ctrl+é' is not an accelerator: 'é' is not a key"},
        {"Ctrl+SS", "'Ctrl+SS' is not an accelerator: 'SS' is not a key"},
    };
    // error() is read unchecked, so every text here must be refused.
    for (auto [text, error] : refused) EXPECT_EQ(parse_accelerator(text).error(), error) << text;
}

}  // namespace
}  // namespace vitrail::modules
