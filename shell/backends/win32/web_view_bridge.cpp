/*
 * Carries bridge calls between the frames of one WebView2 web view and the shared Bridge, and
 * carries replies and events back. A posted text goes through received, which parses it, then
 * answer, which refuses a document number that another frame holds, binds the number to the sender
 * and dispatches the call. post sends JSON through the iframe's own frame object, or through the
 * web view for the top document. Frames are the top record plus a list of shared records.
 * page_replaced and detach clear their document numbers, so a stale number finds no holder and its
 * events are dropped.
 */
#include "shell/backends/win32/web_view_bridge.hpp"

#include <algorithm>
#include <utility>

#include "runtime/win32/wide_text.hpp"
#include "shell/backends/win32/application.hpp"
#include "shell/backends/win32/window.hpp"
#include "shell/bridge/bridge.hpp"
#include "shell/bridge/page_reply.hpp"
#include "shell/bridge/posted_message.hpp"
#include "support/url/url.hpp"

namespace vitrail::win32 {
namespace {

using lumi::rt::win32::utf16_to_utf8;
using lumi::rt::win32::utf8_to_utf16;

// An address that does not parse yields the text "null" in place of a serialized origin.
std::string serialized_origin_of(std::string_view address) {
    const auto url = lumi::url::parse_url(address);
    return url ? lumi::url::origin_of(*url).serialize() : std::string("null");
}

// Empty when there is no web view, the call fails or no address comes back; the runtime's string
// is freed after conversion.
std::string current_source(ICoreWebView2* web_view) {
    LPWSTR source = nullptr;
    if (web_view == nullptr || FAILED(web_view->get_Source(&source)) || source == nullptr) {
        return {};
    }
    std::string text = utf16_to_utf8(source);
    CoTaskMemFree(source);
    return text;
}

}  // namespace

PageBridge::PageBridge(bridge::Bridge& bridge, std::string label, std::string own_pages_origin)
    : bridge_(bridge), label_(std::move(label)), own_pages_origin_(std::move(own_pages_origin)) {}

std::wstring PageBridge::script() const { return utf8_to_utf16(bridge_.single_world_script()); }

void PageBridge::attach(ComRef<ICoreWebView2> web_view) { web_view_ = std::move(web_view); }

void PageBridge::detach() {
    page_replaced();
    frames_.clear();
    web_view_.reset();
}

void PageBridge::received(BridgedFrame& sender, std::string_view source,
                          std::optional<std::string> text) {
    const auto call = bridge::read_posted_call(text ? *text : std::string_view());
    // A text that is no call, and a post that was no text (read as empty), each get an error
    // reply, to the sender alone.
    if (!call) return post(sender, bridge::error_reply(call.error()));
    post(sender, bridge::reply_post(call->frame, call->call, answer(sender, source, *call)));
}

std::string PageBridge::answer(BridgedFrame& sender, std::string_view source,
                               const bridge::PostedCall& call) {
    // A document's number names one frame: another frame that writes it gets nothing of that
    // document's listeners or channels.
    const BridgedFrame* holder = holder_of(call.frame);
    if (holder != nullptr && holder != &sender) {
        return bridge::error_reply(
            "The bridge message carries the number of a document in another frame");
    }
    // The first post binds the number to the sender; a later call from the same frame with another
    // number replaces it, so a frame holds only its latest document.
    sender.document = call.frame;
    return bridge_.dispatch(
        {label_, label_, call.frame, call.origin, source, own_pages_origin_for(sender)},
        call.message);
}

// The filter that answers the own pages takes the requests of the top document and of the
// iframes of its origin: an iframe at the own pages' address inside any other page was fetched
// from the network, wherever that name leads, and is no own page.
std::string_view PageBridge::own_pages_origin_for(const BridgedFrame& frame) const {
    // The top document's address is read again on each call, so an iframe's answer follows the
    // page it sits in now.
    if (frame.iframe &&
        serialized_origin_of(current_source(web_view_.get())) != own_pages_origin_) {
        return {};
    }
    return own_pages_origin_;
}

// The top frame is checked first. A frame that has not posted yet holds no number and never
// matches.
BridgedFrame* PageBridge::holder_of(std::uint64_t document) noexcept {
    if (top_.document == document) return &top_;
    const auto found = std::ranges::find_if(
        frames_, [document](const auto& frame) { return frame->document == document; });
    return found == frames_.end() ? nullptr : found->get();
}

void PageBridge::post(const BridgedFrame& frame, std::string_view json) const {
    const std::wstring text = utf8_to_utf16(json);
    if (frame.iframe) {
        frame.iframe->PostWebMessageAsJson(text.c_str());
    } else if (web_view_) {
        web_view_->PostWebMessageAsJson(text.c_str());
    }
}

std::shared_ptr<BridgedFrame> PageBridge::add_frame(ComRef<ICoreWebView2Frame2> iframe) {
    auto frame = std::make_shared<BridgedFrame>(BridgedFrame{std::move(iframe)});
    frames_.push_back(frame);
    return frame;
}

void PageBridge::remove_frame(const BridgedFrame* frame) {
    std::erase_if(frames_, [frame](const auto& kept) { return kept.get() == frame; });
}

// Iframe records are kept, since they live until the runtime destroys their frames; only their
// numbers go, along with whatever the bridge held under this label.
void PageBridge::page_replaced() {
    bridge_.forget_webview(label_);
    top_.document.reset();
    for (const auto& frame : frames_) frame->document.reset();
}

void PageBridge::deliver(std::uint64_t document, std::string_view message) {
    if (const BridgedFrame* holder = holder_of(document)) {
        post(*holder, bridge::event_post(document, message));
    }
}

void WebViewDelivery::deliver(std::string_view webview_label, std::uint64_t frame,
                              std::string_view message) {
    // A label that names no window drops the event.
    if (const Window* window = window_labelled(application_, webview_label)) {
        window->web_view().deliver(frame, message);
    }
}

}  // namespace vitrail::win32
