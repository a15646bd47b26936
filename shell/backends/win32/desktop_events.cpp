/*
 * Compares each desktop change with what the pages were last told, and emits events only when
 * something differs. The constructor records the current theme and the monitors' JSON text as the
 * baseline. changed sends a theme notice or a monitor notice to the matching check, which updates
 * the baseline before it emits.
 */
#include "shell/backends/win32/desktop_events.hpp"

#include "shell/backends/win32/application.hpp"
#include "shell/backends/win32/win32_windows.hpp"
#include "shell/backends/win32/window.hpp"
#include "shell/modules/app/app_events.hpp"
#include "shell/modules/event/window_events.hpp"
#include "shell/modules/geometry_json.hpp"
#include "shell/modules/host/events.hpp"
#include "shell/modules/json_text.hpp"

namespace vitrail::win32 {

namespace app_events = modules::app_events;

DesktopEvents::DesktopEvents(Application& application, host::Events& events)
    : application_(application),
      events_(events),
      theme_(system_theme()),
      monitors_(modules::json_text(modules::monitors_json(display_monitors()))) {}

void DesktopEvents::changed(DesktopChange change) {
    if (change == DesktopChange::theme) {
        theme_changed();
    } else {
        // Any change that is not the theme is treated as a monitor change.
        monitors_changed();
    }
}

void DesktopEvents::theme_changed() {
    const host::Theme theme = system_theme();
    if (theme == theme_) return;
    theme_ = theme;
    const nlohmann::json payload = modules::window_events::theme_changed_payload(theme);
    // Walks window_order rather than the map, so windows hear of the theme in the order they were
    // made; a label whose window is gone is skipped.
    for (const std::string& label : application_.window_order) {
        const Window* window = window_labelled(application_, label);
        // A window whose settings name its theme keeps it.
        if (window == nullptr || window->settings().theme) continue;
        events_.emit_to(label, modules::window_events::theme_changed, payload);
    }
    events_.emit(app_events::hub_name(app_events::theme_changed), payload);
}

void DesktopEvents::monitors_changed() {
    nlohmann::json monitors = modules::monitors_json(display_monitors());
    std::string text = modules::json_text(monitors);
    // Compared as text, so any difference in the JSON counts as a change, and an identical list
    // emits nothing.
    if (text == monitors_) return;
    monitors_ = std::move(text);
    events_.emit(app_events::hub_name(app_events::monitors_changed), monitors);
}

}  // namespace vitrail::win32
