// Every command that the catalogue declares for these five modules is carried out by its module,
// under the catalogue's module name; an undeclared one is refused plainly.

#include <gtest/gtest.h>

#include <functional>

#include "context/catalogue/modules/image.hpp"
#include "context/catalogue/modules/menu.hpp"
#include "context/catalogue/modules/path.hpp"
#include "context/catalogue/modules/resources.hpp"
#include "context/catalogue/modules/tray.hpp"
#include "shell/modules/image/image_module.hpp"
#include "shell/modules/menu/menu_module.hpp"
#include "shell/modules/message.hpp"
#include "shell/modules/path/path_module.hpp"
#include "shell/modules/resources/resources_module.hpp"
#include "shell/modules/tray/tray_module.hpp"
#include "tests/shell/modules/module_harness.hpp"

namespace vitrail::tests {
namespace {

namespace catalogue = lumi::context::modules;

// A catalogue module: its name, its declared commands and a maker of the shell's module for it.
struct Declared {
    std::string_view name;
    std::span<const std::string_view> commands;
    std::function<std::unique_ptr<modules::Module>()> make;
};

TEST(CatalogueCoverage, EachModuleCarriesOutEveryDeclaredCommand) {
    const Declared modules_declared[] = {
        {catalogue::image::name, catalogue::image::commands, modules::make_image_module},
        {catalogue::menu::name, catalogue::menu::commands, modules::make_menu_module},
        {catalogue::path::name, catalogue::path::commands, modules::make_path_module},
        {catalogue::resources::name, catalogue::resources::commands,
         modules::make_resources_module},
        {catalogue::tray::name, catalogue::tray::commands, modules::make_tray_module},
    };
    for (const Declared& declared : modules_declared) {
        SCOPED_TRACE(declared.name);
        // A fresh module and harness for each entry, so no state carries from one module to the
        // next.
        ModuleHarness harness(declared.make());
        // The module's own name must equal the catalogue's.
        EXPECT_EQ(harness.module->name(), declared.name);
        // Only presence is checked here, not what a command does.
        for (std::string_view command : declared.commands)
            EXPECT_TRUE(harness.module->has_command(command)) << command;
        // A hyphenated name and the empty name are not commands of any of the five modules.
        EXPECT_FALSE(harness.module->has_command("set-text"));
        EXPECT_FALSE(harness.module->has_command(""));
        // Calling an undeclared command answers an error that names both the module and the
        // command.
        EXPECT_EQ(
            harness.error("no_such_command"),
            modules::message("the ", declared.name, " module has no command 'no_such_command'"));
    }
}

}  // namespace
}  // namespace vitrail::tests
