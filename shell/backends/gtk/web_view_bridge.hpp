#pragma once
// The command bridge inside a web view, all of it: the page's half of the bridge script and the
// relay in the isolated script world go into every frame at document start, the script-message
// handler with reply lives in the isolated world alone and hands each message to the bridge with
// the relay's report of the frame, events go back to a frame's relay, and a page's listeners,
// channels and resources go when its document is replaced or its web view goes.

#include <cstdint>
#include <string_view>

#include "shell/modules/host/event_delivery.hpp"

namespace vitrail {
class Application;
}

namespace vitrail::gtk {

struct WebView;

// Called once, where the web view and its user content manager are made; the web view's record
// names its bridge.
void attach_bridge(WebView& web_view);

// The web view's page is gone (another document committed, or the web view is going away).
void forget_page(WebView& web_view);

// Events to a frame's relay: the shell calls the relay's delivery function in the bridge's
// isolated world of the web view, where only the relay and the shell can reach it. WebKitGTK
// runs such calls in a web view's main frame alone, so only listeners there hear events.
class WebViewDelivery final : public host::EventDelivery {
public:
    explicit WebViewDelivery(Application& application) : application_(application) {}

    void deliver(std::string_view webview_label, std::uint64_t frame,
                 std::string_view message) override;

private:
    Application& application_;
};

}  // namespace vitrail::gtk
