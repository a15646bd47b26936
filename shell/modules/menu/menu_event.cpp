#include "shell/modules/menu/menu_event.hpp"

namespace vitrail::modules {

void emit_menu_activation(host::Events& events, const host::MenuNode& item) {
    if (item.kind == host::MenuItemKind::predefined) return;
    nlohmann::json payload{{"id", item.id}};
    if (item.kind == host::MenuItemKind::check) payload["checked"] = item.checked;
    events.emit_to(item.owner, menu_event, payload);
}

}  // namespace vitrail::modules
