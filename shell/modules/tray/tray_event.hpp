#pragma once
// What a page hears of its tray icons' own use, where the platform tells it: the event
// "vitrail://tray", sent to the web view that made the icon, with the icon's id, the kind of use
// ("click", "doubleClick", "enter", "move", "leave"), for a click or double click the button
// ("left", "right", "middle"), for a click the button's new state ("down", "up"), and the
// pointer's position in the desktop's physical pixels:
//   {"id": "status", "kind": "click", "button": "left", "buttonState": "up",
//    "position": {"x": 1800, "y": 1050}}
// The tray host reports the use (host::TrayActivity); this sends the event.

#include <string_view>

#include "shell/modules/host/events.hpp"
#include "shell/modules/host/tray.hpp"

namespace vitrail::modules {

inline constexpr std::string_view tray_event = "vitrail://tray";

class TrayEvents final : public host::TrayActivity {
public:
    // `events` must outlive this.
    explicit TrayEvents(host::Events& events) : events_(events) {}

    void icon_used(const host::TrayIconName& icon, const host::TrayUse& use) override;

private:
    host::Events& events_;
};

}  // namespace vitrail::modules
