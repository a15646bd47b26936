/*
 * Builds the shell's modules from a fixed table of name and factory rows. ModuleRegistry calls
 * each factory once with the same setup and owns the modules it returns, and find looks a module
 * up by the name that module reports. Factories that need it take the event hub or the
 * application's identity from the setup; the others ignore the setup.
 */
#include "shell/modules/registry.hpp"

#include <array>

#include "context/catalogue/module_tables.hpp"
#include "shell/modules/app/app_module.hpp"
#include "shell/modules/event/event_module.hpp"
#include "shell/modules/image/image_module.hpp"
#include "shell/modules/menu/menu_module.hpp"
#include "shell/modules/path/path_module.hpp"
#include "shell/modules/resources/resources_module.hpp"
#include "shell/modules/tray/tray_module.hpp"
#include "shell/modules/webview/webview_module.hpp"
#include "shell/modules/window/window_module.hpp"

namespace vitrail::modules {
namespace {

namespace catalogue = lumi::context::modules;

// The name falls back to the package's name when the configuration has none, and the version falls
// back to an empty text; the identifier is taken as configured.
AppIdentity identity_of(const lumi::context::ApplicationContext& context) {
    const auto& configuration = context.configuration;
    return {configuration.product_name.value_or(context.package_information.name),
            configuration.version.value_or(""), configuration.identifier};
}

constexpr auto built_in_entries = std::to_array<ModuleEntry>({
    {catalogue::app::name,
     [](const ModuleSetup& setup) {
         return make_app_module(identity_of(setup.context), setup.events);
     }},
    {catalogue::event::name,
     [](const ModuleSetup& setup) { return make_event_module(setup.events); }},
    {catalogue::image::name, [](const ModuleSetup&) { return make_image_module(); }},
    {catalogue::menu::name, [](const ModuleSetup&) { return make_menu_module(); }},
    {catalogue::path::name, [](const ModuleSetup&) { return make_path_module(); }},
    {catalogue::resources::name, [](const ModuleSetup&) { return make_resources_module(); }},
    {catalogue::tray::name, [](const ModuleSetup&) { return make_tray_module(); }},
    {catalogue::webview::name, [](const ModuleSetup&) { return make_webview_module(); }},
    {catalogue::window::name, [](const ModuleSetup&) { return make_window_module(); }},
});

// Only the counts are compared, so a row left out breaks the build but a wrongly named row does
// not.
static_assert(built_in_entries.size() == lumi::context::module_table_list.size());

}  // namespace

std::span<const ModuleEntry> built_in_modules() noexcept { return built_in_entries; }

ModuleRegistry::ModuleRegistry(const ModuleSetup& setup, std::span<const ModuleEntry> entries) {
    // Each factory runs once, in the entries' order, which is also the order find searches.
    for (const ModuleEntry& entry : entries) modules_.push_back(entry.make(setup));
}

Module* ModuleRegistry::find(std::string_view name) const noexcept {
    for (const auto& module : modules_) {
        // The match is on the name the module reports, not the entry's name, and the first match
        // wins.
        if (module->name() == name) return module.get();
    }
    return nullptr;
}

}  // namespace vitrail::modules
