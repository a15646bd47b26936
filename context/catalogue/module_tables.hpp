#pragma once
// The built-in modules' data, held once: the catalogue's manifests and the allowed-command table
// are both made from these tables, so the two cannot drift apart.

#include <array>
#include <span>
#include <string_view>

#include "context/catalogue/modules/app.hpp"
#include "context/catalogue/modules/event.hpp"
#include "context/catalogue/modules/image.hpp"
#include "context/catalogue/modules/menu.hpp"
#include "context/catalogue/modules/path.hpp"
#include "context/catalogue/modules/resources.hpp"
#include "context/catalogue/modules/tray.hpp"
#include "context/catalogue/modules/webview.hpp"
#include "context/catalogue/modules/window.hpp"
#include "context/catalogue/permission_identifier.hpp"

namespace lumi::context {

struct ModuleTable {
    std::string_view name;                            // "window", as in "core:window"
    std::span<const std::string_view> commands;       // ascending byte order
    std::span<const std::string_view> default_group;  // "allow-" identifiers, stored order
};

// In ascending order of their manifest keys, which is the order the catalogue builds them in.
inline constexpr std::array<ModuleTable, 9> module_table_list{{
    {modules::app::name, modules::app::commands, modules::app::default_group},
    {modules::event::name, modules::event::commands, modules::event::default_group},
    {modules::image::name, modules::image::commands, modules::image::default_group},
    {modules::menu::name, modules::menu::commands, modules::menu::default_group},
    {modules::path::name, modules::path::commands, modules::path::default_group},
    {modules::resources::name, modules::resources::commands, modules::resources::default_group},
    {modules::tray::name, modules::tray::commands, modules::tray::default_group},
    {modules::webview::name, modules::webview::commands, modules::webview::default_group},
    {modules::window::name, modules::window::commands, modules::window::default_group},
}};

inline constexpr std::span<const ModuleTable> module_tables{module_table_list};

// The "core" manifest's group: each entry names a module's default group; the order is data.
inline constexpr auto core_default_group = std::to_array<std::string_view>({
    "core:path:default",
    "core:event:default",
    "core:window:default",
    "core:webview:default",
    "core:app:default",
    "core:image:default",
    "core:resources:default",
    "core:menu:default",
    "core:tray:default",
});

// The command that a default-group entry allows, or the empty view when the entry names no
// "allow-" permission of the module.
constexpr std::string_view allowed_command(const ModuleTable& module, std::string_view entry) {
    for (std::string_view command : module.commands) {
        if (is_permission_identifier(entry, PermissionKind::allow, command)) return command;
    }
    return {};
}

}  // namespace lumi::context
