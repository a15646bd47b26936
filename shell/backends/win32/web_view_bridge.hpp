#pragma once
// The command bridge inside one web view of the runtime. There is no isolated script world: the
// bridge script (one source, its WebView2 transport) runs in the page's world of every frame, and
// who posted a call is what the runtime says of the sending frame: the top document through the
// web view's message event, each iframe through its own frame object's, with the address of the
// document that posted it. From those the calling frame is made (bridge/caller.hpp); the origin
// that the script writes in the envelope can only get the frame refused
// (bridge/posted_message.hpp). Replies go back to the frame that posted the call, events to the
// frame whose document listened.
//
// Everything here runs on the UI thread, inside the runtime's handlers or the bridge's delivery;
// posting to a frame never waits for the page.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/backends/win32/com_ref.hpp"
#include "shell/backends/win32/webview2.hpp"
#include "shell/bridge/posted_message.hpp"
#include "shell/modules/host/event_delivery.hpp"

namespace vitrail {
class Application;
}

namespace vitrail::bridge {
class Bridge;
}

namespace vitrail::win32 {

// A frame whose documents post calls: the top document, or an iframe with its frame object. It
// knows the number that its current document's script posts with, once that has posted.
struct BridgedFrame {
    ComRef<ICoreWebView2Frame2> iframe{};  // null for the top document
    std::optional<std::uint64_t> document{};
};

class PageBridge {
public:
    // `bridge` must outlive this. `own_pages_origin` is the web view's
    // ("http://lumidraft.localhost").
    PageBridge(bridge::Bridge& bridge, std::string label, std::string own_pages_origin);

    // The script to run at the creation of every document.
    std::wstring script() const;

    // The web view whose pages it serves from now on.
    void attach(ComRef<ICoreWebView2> web_view);
    // The web view goes (closed, or its browser process failed): whatever its pages held in the
    // bridge goes with it.
    void detach();

    // `text` was posted by the document at `source` in `sender` (TryGetWebMessageAsString's
    // answer; nothing when what was posted is no text). Answered at once, to `sender` alone.
    void received(BridgedFrame& sender, std::string_view source, std::optional<std::string> text);

    BridgedFrame& top() noexcept { return top_; }
    // An iframe the runtime announced; kept until it is destroyed.
    std::shared_ptr<BridgedFrame> add_frame(ComRef<ICoreWebView2Frame2> iframe);
    void remove_frame(const BridgedFrame* frame);

    // A new top document: everything the page held goes (iframes go with it).
    void page_replaced();

    // Hands an event to the frame that holds the document `document`; dropped when none does.
    void deliver(std::uint64_t document, std::string_view message);

private:
    std::string answer(BridgedFrame& sender, std::string_view source,
                       const bridge::PostedCall& call);
    BridgedFrame* holder_of(std::uint64_t document) noexcept;
    std::string_view own_pages_origin_for(const BridgedFrame& frame) const;
    void post(const BridgedFrame& frame, std::string_view json) const;

    bridge::Bridge& bridge_;
    const std::string label_;  // the web view's, and its window's
    const std::string own_pages_origin_;
    ComRef<ICoreWebView2> web_view_;
    BridgedFrame top_;
    std::vector<std::shared_ptr<BridgedFrame>> frames_;
};

// Events to a frame: through the web view host of the window labelled as the web view.
class WebViewDelivery final : public host::EventDelivery {
public:
    explicit WebViewDelivery(Application& application) : application_(application) {}

    void deliver(std::string_view webview_label, std::uint64_t frame,
                 std::string_view message) override;

private:
    Application& application_;
};

}  // namespace vitrail::win32
