#pragma once
// The backend's one part in events: handing a message to the bridge script of one frame. Which
// listeners get which event is decided in plain C++ (shell/modules/event/event_hub.hpp).

#include <cstdint>
#include <string_view>

namespace vitrail::host {

class EventDelivery {
public:
    virtual ~EventDelivery() = default;
    // Hands `message` (a JSON text: {"event", "handler", "payload"}) to the bridge script's
    // isolated world of the frame `frame` in the web view labelled `webview_label`. A frame that
    // is gone drops it.
    virtual void deliver(std::string_view webview_label, std::uint64_t frame,
                         std::string_view message) = 0;
};

}  // namespace vitrail::host
