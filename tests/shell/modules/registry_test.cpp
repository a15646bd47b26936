// The registry holds the modules under the catalogue's names, and every key that the authority
// grants for a carried module names one of its commands.

#include <gtest/gtest.h>

#include "context/authority/command_keys.hpp"
#include "context/catalogue/module_tables.hpp"
#include "shell/modules/registry.hpp"
#include "tests/shell/fakes/fake_host.hpp"

namespace vitrail::tests {
namespace {

TEST(ModuleRegistry, HoldsTheCataloguesModulesInItsOrder) {
    const auto entries = modules::built_in_modules();
    ASSERT_EQ(entries.size(), lumi::context::module_tables.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, lumi::context::module_tables[i].name);
    }
}

TEST(ModuleRegistry, CarriesEveryGrantedCommandOfItsModules) {
    FakeDelivery delivery;
    modules::EventHub hub{delivery};
    const modules::ModuleRegistry registry{{system_context(), hub}};
    const std::vector<std::string_view> carried = {"app", "event", "webview", "window"};
    for (std::string_view name : carried) EXPECT_NE(registry.find(name), nullptr) << name;
    for (std::string_view name : {"image", "menu", "path", "resources", "tray", "vitrail", ""}) {
        EXPECT_EQ(registry.find(name), nullptr) << name;
    }

    std::size_t granted = 0;
    for (std::string_view key : lumi::context::allowed_command_keys()) {
        key.remove_prefix(std::string_view("plugin:").size());
        const std::size_t bar = key.find('|');
        const modules::Module* module = registry.find(key.substr(0, bar));
        if (module == nullptr) continue;
        EXPECT_TRUE(module->has_command(key.substr(bar + 1))) << key;
        EXPECT_EQ(module->name(), key.substr(0, bar));
        ++granted;
    }
    EXPECT_EQ(granted, 8u + 4u + 4u + 28u);
}

}  // namespace
}  // namespace vitrail::tests
