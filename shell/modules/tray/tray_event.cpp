/*
 * Turns a tray host's report of an icon's use into a JSON payload and emits it to the web view
 * that owns the icon. The kind, button and state enumerations become page names by indexing the
 * fixed tables. The button is added only for clicks and double clicks, the state only for single
 * clicks, and the position always.
 */
#include "shell/modules/tray/tray_event.hpp"

#include <cstddef>

namespace vitrail::modules {
namespace {

using host::TrayUseKind;

// The page's names, in the order of the host's enumerations.
constexpr std::string_view kind_names[] = {"click", "doubleClick", "enter", "move", "leave"};
constexpr std::string_view button_names[] = {"left", "right", "middle"};
constexpr std::string_view state_names[] = {"up", "down"};

template <std::size_t count, class Enum>
std::string_view name_of(const std::string_view (&names)[count], Enum value) {
    // The enumerator's value is the index, so each table must list its names in exactly the host
    // enumeration's order.
    return names[static_cast<std::size_t>(value)];
}

}  // namespace

void TrayEvents::icon_used(const host::TrayIconName& icon, const host::TrayUse& use) {
    nlohmann::json payload{{"id", icon.id}, {"kind", name_of(kind_names, use.kind)}};
    if (use.kind == TrayUseKind::click || use.kind == TrayUseKind::double_click)
        payload["button"] = name_of(button_names, use.button);
    if (use.kind == TrayUseKind::click) payload["buttonState"] = name_of(state_names, use.state);
    payload["position"] = {{"x", use.position.x}, {"y", use.position.y}};
    events_.emit_to(icon.owner, tray_event, payload);
}

}  // namespace vitrail::modules
