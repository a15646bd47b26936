#pragma once
// Events to a frame's relay: the shell calls the relay's delivery function in the bridge's
// isolated world of the web view, where only the relay and the shell can reach it. WebKitGTK
// runs such calls in a web view's main frame alone, so only listeners there hear events.

#include "shell/modules/host/event_delivery.hpp"

namespace vitrail {
class Application;
}

namespace vitrail::gtk {

class WebViewEventDelivery final : public host::EventDelivery {
public:
    explicit WebViewEventDelivery(Application& application) : application_(application) {}

    void deliver(std::string_view webview_label, std::uint64_t frame,
                 std::string_view message) override;

private:
    Application& application_;
};

}  // namespace vitrail::gtk
