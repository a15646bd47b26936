// The registry holds the nine modules under the catalogue's names, and each carries out exactly
// the commands of its module that the authority grants.

#include <gtest/gtest.h>

#include <algorithm>

#include "context/authority/command_keys.hpp"
#include "context/catalogue/module_tables.hpp"
#include "shell/modules/registry.hpp"
#include "tests/shell/modules/module_harness.hpp"

namespace vitrail::tests {
namespace {

// Names are compared index by index, so the registry must keep the catalogue's order as well as
// its names.
TEST(ModuleRegistry, HoldsTheCataloguesModulesInItsOrder) {
    const auto entries = modules::built_in_modules();
    ASSERT_EQ(entries.size(), lumi::context::module_tables.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, lumi::context::module_tables[i].name);
    }
}

// Builds the key as "plugin:<module>|<command>" and searches the authority's allowed keys linearly
// for it.
bool is_granted(std::string_view module, std::string_view command) {
    const std::string key = "plugin:" + std::string(module) + "|" + std::string(command);
    return std::ranges::find(lumi::context::allowed_command_keys(), key) !=
           lumi::context::allowed_command_keys().end();
}

TEST(ModuleRegistry, EachModuleCarriesOutExactlyItsGrantedCommands) {
    FakeDelivery delivery;
    modules::EventHub hub{delivery};
    const modules::ModuleRegistry registry{{system_context(), hub}};
    // An unknown name, the empty name and a differently cased name all find nothing.
    for (std::string_view name : {"vitrail", "", "Window"}) {
        EXPECT_EQ(registry.find(name), nullptr) << name;
    }

    std::size_t carried = 0;
    for (const lumi::context::ModuleTable& table : lumi::context::module_tables) {
        SCOPED_TRACE(table.name);
        const modules::Module* module = registry.find(table.name);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->name(), table.name);
        for (std::string_view command : table.commands) {
            // Each command in the catalogue table must be carried exactly when the authority
            // grants it.
            EXPECT_EQ(module->has_command(command), is_granted(table.name, command)) << command;
            carried += module->has_command(command) ? 1 : 0;
        }
        // Both names must be absent from every module.
        EXPECT_FALSE(module->has_command("set-text"));
        EXPECT_FALSE(module->has_command(""));
    }
    // Only catalogue commands are counted, so any allowed key that names no catalogue command
    // leaves the count short of the key total.
    EXPECT_EQ(carried, lumi::context::allowed_command_keys().size());
    // Also pins the total itself at 92 granted commands.
    EXPECT_EQ(carried, 92u);
}

TEST(ModuleRegistry, AModuleAnswersACommandItLacksPlainly) {
    for (const lumi::context::ModuleTable& table : lumi::context::module_tables) {
        ModuleHarness harness(table.name);
        EXPECT_EQ(harness.error("no_such_command"),
                  "the " + std::string(table.name) + " module has no command \"no_such_command\"");
    }
    ModuleHarness harness("window");
    // A double quote in the command name appears backslash-escaped inside the quoted name in the
    // message.
    EXPECT_EQ(harness.error("in\"ner"), "the window module has no command \"in\\\"ner\"");
}

}  // namespace
}  // namespace vitrail::tests
