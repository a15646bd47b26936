#include "shell/backends/win32/window_events.hpp"

#include "shell/backends/win32/host/dpi.hpp"
#include "shell/backends/win32/win32_windows.hpp"
#include "shell/modules/event/window_events.hpp"
#include "shell/modules/host/events.hpp"

namespace vitrail::win32 {

namespace events = modules::window_events;

namespace {

// Tells the window's listeners `event` with `payload` of `now` when `now` is not what they were
// told last.
template <class Value>
void tell_change(host::Events& listeners, const std::string& label, std::optional<Value>& told,
                 const Value& now, std::string_view event, nlohmann::json (*payload)(Value)) {
    if (told == now) return;
    told = now;
    listeners.emit_to(label, event, payload(now));
}

}  // namespace

// A minimised window's client area is empty and its place off the screen: neither is news.
void WindowEventSender::resized(HWND window) {
    if (IsIconic(window)) return;
    tell_change(events_, label_, size_, client_size(window), events::resized,
                events::resized_payload);
}

void WindowEventSender::moved(HWND window) {
    if (IsIconic(window)) return;
    tell_change(events_, label_, position_, outer_position(window), events::moved,
                events::moved_payload);
}

void WindowEventSender::activated(bool active) {
    events_.emit_to(label_, active ? events::focused : events::blurred, nullptr);
}

void WindowEventSender::close_requested() {
    events_.emit_to(label_, events::close_requested, nullptr);
}

void WindowEventSender::scale_changed(HWND window) {
    events_.emit_to(
        label_, events::scale_factor_changed,
        events::scale_factor_changed_payload(scale_of(dpi_of(window)), client_size(window)));
}

}  // namespace vitrail::win32
