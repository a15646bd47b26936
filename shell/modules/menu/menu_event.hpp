#pragma once
// What a page hears when the user activates one of its menu items: the event "vitrail://menu"
// with the item's id (and, for a check item, its new state), sent to the web view that made the
// item. The host reports the activation (host::MenuActivations); this records a check item's new
// state in its node and sends the event. Predefined items do the host's work instead and are not
// reported.

#include <string_view>

#include "shell/modules/host/events.hpp"
#include "shell/modules/host/menus.hpp"

namespace vitrail::modules {

inline constexpr std::string_view menu_event = "vitrail://menu";

class MenuEvents final : public host::MenuActivations {
public:
    // `events` must outlive this.
    explicit MenuEvents(host::Events& events) : events_(events) {}

    void item_activated(host::MenuNode& item, bool checked) override;

private:
    host::Events& events_;
};

}  // namespace vitrail::modules
