#pragma once
// The pages' event listeners and the delivery of events to them. Modules and the backend emit
// through the host::Events interface; the hub picks the listeners and hands each one its message
// through the backend's delivery, which only knows how to reach a frame.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/modules/host/event_delivery.hpp"
#include "shell/modules/host/events.hpp"
#include "shell/modules/module.hpp"

namespace vitrail::modules {

struct EventListener {
    std::string event;
    std::string window_label;
    std::string webview_label;
    std::uint64_t frame = 0;
    std::uint64_t handler = 0;  // the bridge script's number for the page's handler
};

class EventHub final : public host::Events {
public:
    explicit EventHub(host::EventDelivery& delivery) : delivery_(delivery) {}

    // Adds the calling frame's handler for `event`; adding it again changes nothing.
    void listen(const Caller& caller, std::string_view event, std::uint64_t handler);
    // Removes the calling frame's handler for `event`, if it was there.
    void unlisten(const Caller& caller, std::string_view event, std::uint64_t handler);
    // Forgets every listener of the web view (it went away, or its page was replaced).
    void forget_webview(std::string_view webview_label);

    void emit(std::string_view event, const nlohmann::json& payload) override;
    void emit_to(std::string_view target, std::string_view event,
                 const nlohmann::json& payload) override;

    const std::vector<EventListener>& listeners() const noexcept { return listeners_; }

private:
    template <class Recipient>
    void deliver(std::string_view event, const nlohmann::json& payload, Recipient is_recipient);

    host::EventDelivery& delivery_;
    std::vector<EventListener> listeners_;
};

}  // namespace vitrail::modules
