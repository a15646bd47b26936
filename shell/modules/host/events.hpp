#pragma once
// Events for the pages' listeners. The bridge's event hub implements this: the backend sends the
// window events (event/window_events.hpp) and the application events (app/app_events.hpp) it
// sees through the one that Bridge::events() gives it, and the modules send theirs. Which
// listeners get an event is the hub's to decide; it reaches them through the backend's delivery
// (event_delivery.hpp), before the call returns. Main thread only.

#include <string_view>

#include <nlohmann/json.hpp>

namespace vitrail::host {

class Events {
public:
    virtual ~Events() = default;
    // Delivers `event` with `payload` to its listeners in every web view.
    virtual void emit(std::string_view event, const nlohmann::json& payload) = 0;
    // Delivers `event` only to the listeners of the window or web view labelled `target`.
    virtual void emit_to(std::string_view target, std::string_view event,
                         const nlohmann::json& payload) = 0;
};

}  // namespace vitrail::host
