/*
 * Keeps the pages' listeners in one vector and sends events to them. listen, unlisten and
 * forget_webview edit that vector; emit and emit_to both go through deliver, which filters
 * listeners by event and a predicate and hands one JSON message per recipient to the backend's
 * delivery.
 */
#include "shell/modules/event/event_hub.hpp"

#include <algorithm>

#include "shell/modules/json_text.hpp"

namespace vitrail::modules {
namespace {

// A listener's identity is handler, frame, web view label and event; the window label is not
// compared.
bool is_same(const EventListener& listener, const Caller& caller, std::string_view event,
             std::uint64_t handler) {
    return listener.handler == handler && listener.frame == caller.frame &&
           listener.webview_label == caller.webview_label && listener.event == event;
}

}  // namespace

void EventHub::listen(const Caller& caller, std::string_view event, std::uint64_t handler) {
    const bool known = std::any_of(listeners_.begin(), listeners_.end(), [&](const auto& l) {
        return is_same(l, caller, event, handler);
    });
    // A repeated listen is a no-op, so each handler gets an event at most once per emit.
    if (known) return;
    listeners_.push_back({std::string(event), std::string(caller.window_label),
                          std::string(caller.webview_label), caller.frame, handler});
}

void EventHub::unlisten(const Caller& caller, std::string_view event, std::uint64_t handler) {
    // Removing a listener that is not there erases nothing and is no error.
    std::erase_if(listeners_, [&](const auto& l) { return is_same(l, caller, event, handler); });
}

void EventHub::forget_webview(std::string_view webview_label) {
    std::erase_if(listeners_, [&](const auto& l) { return l.webview_label == webview_label; });
}

template <class Recipient>
void EventHub::deliver(std::string_view event, const nlohmann::json& payload,
                       Recipient is_recipient) {
    // The recipients are picked before anything is delivered, so that a delivery that changes
    // the listeners (a page that stops listening at once) changes nothing under the loop.
    std::vector<EventListener> recipients;
    for (const EventListener& listener : listeners_) {
        if (listener.event == event && is_recipient(listener)) recipients.push_back(listener);
    }
    // Returning here skips serialising the payload when nobody listens.
    if (recipients.empty()) return;
    // The messages differ only in the handler's number; the rest is written once.
    const std::string head = "{\"event\":" + json_text(std::string(event)) + ",\"handler\":";
    // With handler 7 the message reads {"event":<event>,"handler":7,"payload":<payload>}.
    const std::string tail = ",\"payload\":" + json_text(payload) + "}";
    for (const EventListener& listener : recipients) {
        delivery_.deliver(listener.webview_label, listener.frame,
                          head + std::to_string(listener.handler) + tail);
    }
}

void EventHub::emit(std::string_view event, const nlohmann::json& payload) {
    deliver(event, payload, [](const EventListener&) { return true; });
}

void EventHub::emit_to(std::string_view target, std::string_view event,
                       const nlohmann::json& payload) {
    deliver(event, payload, [target](const EventListener& l) {
        // A listener matches if either of its labels equals the target; it is still tested and
        // sent once.
        return l.window_label == target || l.webview_label == target;
    });
}

}  // namespace vitrail::modules
