// The consistency of the module data, checked here rather than while the context is built.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "context/catalogue/module_tables.hpp"

namespace lumi::context {
namespace {

// The identifier rule relies on this: lower-case letters and single inner underscores only, so
// that ascending command order and ascending identifier order agree.
bool is_command_name(std::string_view name) {
    // Empty names and names with a leading or trailing underscore, such as "_a" or "a_", are
    // refused.
    if (name.empty() || name.front() == '_' || name.back() == '_') return false;
    // A doubled underscore is refused, so each hyphen in an identifier stands for exactly one
    // underscore.
    if (name.find("__") != std::string_view::npos) return false;
    // Only the letters a to z and underscores are allowed, with no digits or capitals.
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}

TEST(ModuleTables, CommandsAreWellFormedAndStrictlyAscending) {
    for (const ModuleTable& module : module_tables) {
        SCOPED_TRACE(module.name);
        for (std::string_view command : module.commands)
            EXPECT_TRUE(is_command_name(command)) << command;
        // With greater_equal, adjacent_find stops at the first name that is not less than the
        // next, so finding none means the commands strictly ascend and none repeats.
        EXPECT_TRUE(std::adjacent_find(module.commands.begin(), module.commands.end(),
                                       std::greater_equal<>()) == module.commands.end());
    }
}

TEST(ModuleTables, EveryDefaultGroupEntryNamesAnAllowPermissionOfItsModuleOnce) {
    for (const ModuleTable& module : module_tables) {
        SCOPED_TRACE(module.name);
        std::set<std::string_view> seen;
        for (std::string_view entry : module.default_group) {
            // allowed_command gives the command that an allow identifier names in this module, or
            // an empty string, so an empty result means the entry names no allow permission.
            EXPECT_FALSE(allowed_command(module, entry).empty()) << entry;
            // insert reports false in .second when the entry was already seen.
            EXPECT_TRUE(seen.insert(entry).second) << "repeated " << entry;
        }
    }
}

TEST(ModuleTables, AllowedCommandFindsTheExactCommandOnly) {
    // The test takes the table by index and asserts its name first, so a reordered table fails
    // here rather than in the checks below.
    const ModuleTable& event = module_tables[1];
    ASSERT_EQ(event.name, "event");
    EXPECT_EQ(allowed_command(event, "allow-emit"), "emit");
    EXPECT_EQ(allowed_command(event, "allow-emit-to"), "emit_to");
    // A deny identifier, and an identifier that kept its underscore, both give the empty string.
    EXPECT_EQ(allowed_command(event, "deny-emit"), "");
    EXPECT_EQ(allowed_command(event, "allow-emit_to"), "");
}

TEST(ModuleTables, CoreGroupNamesExactlyTheNineModuleGroups) {
    std::vector<std::string> expected;
    for (const ModuleTable& module : module_tables) {
        expected.push_back("core:" + std::string(module.name) + ":default");
    }
    // Compared without regard to order, because the core group keeps its own stored order, which
    // begins with path and ends with tray rather than following the module table.
    std::vector<std::string> core(core_default_group.begin(), core_default_group.end());
    EXPECT_THAT(core, testing::UnorderedElementsAreArray(expected));
    EXPECT_EQ(core.front(), "core:path:default");
    EXPECT_EQ(core.back(), "core:tray:default");
}

TEST(ModuleTables, OnlySixCommandNamesRecurAcrossModules) {
    std::map<std::string_view, std::vector<std::string_view>> modules_of;
    for (const ModuleTable& module : module_tables) {
        // Maps each command name to the modules that hold it, in table order.
        for (std::string_view command : module.commands) modules_of[command].push_back(module.name);
    }
    std::map<std::string_view, std::vector<std::string_view>> recurring;
    for (const auto& [command, modules] : modules_of) {
        // Only names held by more than one module are kept; the sorted map fixes their order by
        // command name for ElementsAre.
        if (modules.size() > 1) recurring.emplace(command, modules);
    }
    using V = std::vector<std::string_view>;
    EXPECT_THAT(recurring,
                testing::ElementsAre(testing::Pair("close", V{"resources", "window"}),
                                     testing::Pair("is_enabled", V{"menu", "window"}),
                                     testing::Pair("new", V{"image", "menu", "tray"}),
                                     testing::Pair("set_enabled", V{"menu", "window"}),
                                     testing::Pair("set_icon", V{"menu", "tray", "window"}),
                                     testing::Pair("set_title", V{"tray", "window"})));
}

}  // namespace
}  // namespace lumi::context
