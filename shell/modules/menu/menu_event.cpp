/*
 * Turns an activation reported by the host into the menu event for the item's owning web view,
 * storing a check item's new state first. Containers, separators and predefined items send
 * nothing.
 */
#include "shell/modules/menu/menu_event.hpp"

namespace vitrail::modules {

void MenuEvents::item_activated(host::MenuNode& item, bool checked) {
    if (item.kind == host::MenuItemKind::predefined || item.kind == host::MenuItemKind::submenu ||
        item.kind == host::MenuItemKind::menu || item.kind == host::MenuItemKind::separator)
        return;
    nlohmann::json payload{{"id", item.id}};
    if (item.kind == host::MenuItemKind::check) {
        item.checked = checked;
        payload["checked"] = checked;
    }
    events_.emit_to(item.owner, menu_event, payload);
}

}  // namespace vitrail::modules
