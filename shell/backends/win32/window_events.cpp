#include "shell/backends/win32/window_events.hpp"

#include "shell/backends/win32/dpi.hpp"
#include "shell/backends/win32/win32_windows.hpp"
#include "shell/modules/event/window_events.hpp"

namespace vitrail::win32 {

namespace events = modules::window_events;

void WindowEventSender::emit(std::string_view event, const nlohmann::json& payload) {
    events_.emit_to(label_, event, payload);
}

// A minimised window's client area is empty and its place off the screen: neither is news.
void WindowEventSender::resized(HWND window) {
    if (IsIconic(window)) return;
    const host::PhysicalSize size = client_size(window);
    if (size_ == size) return;
    size_ = size;
    emit(events::resized, events::resized_payload(size));
}

void WindowEventSender::moved(HWND window) {
    if (IsIconic(window)) return;
    const host::PhysicalPosition position = outer_position(window);
    if (position_ == position) return;
    position_ = position;
    emit(events::moved, events::moved_payload(position));
}

void WindowEventSender::activated(bool active) {
    emit(active ? events::focused : events::blurred, nullptr);
}

void WindowEventSender::close_requested() { emit(events::close_requested, nullptr); }

void WindowEventSender::scale_changed(HWND window) {
    emit(events::scale_factor_changed,
         events::scale_factor_changed_payload(scale_of(dpi_of(window)), client_size(window)));
}

}  // namespace vitrail::win32
