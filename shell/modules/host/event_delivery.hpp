#pragma once
// The backend's one part in events: handing a message to the bridge script of one frame. Which
// listeners get which event is decided in plain C++ (shell/modules/event/event_hub.hpp); the
// backend gives the bridge its delivery when it makes the bridge, and keeps it as long.

#include <cstdint>
#include <string_view>

namespace vitrail::host {

class EventDelivery {
public:
    virtual ~EventDelivery() = default;
    // Hands `message` (a JSON text: {"event", "handler", "payload"}) to the bridge script of the
    // frame `frame` (the identity that the backend reported with the frame's calls) in the web
    // view labelled `webview_label`. Called on the main thread; it must not wait for the page, and
    // must not call back into the bridge. A web view or frame that is gone, or a document that
    // has replaced the one that listened, drops the message.
    virtual void deliver(std::string_view webview_label, std::uint64_t frame,
                         std::string_view message) = 0;
};

}  // namespace vitrail::host
