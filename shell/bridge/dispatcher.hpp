#pragma once
// The road of one request: the message that the bridge script's isolated world posted, with the
// facts the backend knows of the web view it came from, in; the reply text out. No step blocks,
// and no input, however malformed, does more than earn an error reply.
//
//   1. the message is read (page_message.hpp);
//   2. its invoke key must be this run's;
//   3. the caller is Local or Remote, or refused (caller.hpp);
//   4. the channel-data fetch command is carried out without a grant (channels.hpp);
//   5. an application command from an own page goes to the application's command handler; every
//      other key is checked against the command authority, and a refusal answers
//      "Command <key> not allowed by ACL";
//   6. a granted call runs in its module with the grants that allowed it; the answer goes back in
//      the reply, or through a channel when it is bytes or too long for one reply.

#include <cstddef>
#include <string>
#include <string_view>

#include "context/authority/command_authority.hpp"
#include "shell/bridge/channels.hpp"
#include "shell/bridge/invoke_key.hpp"
#include "shell/modules/host.hpp"
#include "shell/modules/registry.hpp"

namespace vitrail::bridge {

// The shell's own command that fetches a channel's data: {"id": "<channel id>"}.
inline constexpr std::string_view channel_fetch_command = "plugin:vitrail|fetch_channel_data";

// JSON answers longer than this travel through a channel.
inline constexpr std::size_t max_reply_answer_bytes = std::size_t{64} << 10;

// What the backend knows of the calling web view; the frame's own facts are in the message.
struct WebViewFacts {
    std::string_view window_label;  // the window that holds the web view
    std::string_view webview_label;
};

class Dispatcher {
public:
    Dispatcher(const lumi::context::CommandAuthority& authority, modules::ModuleRegistry& modules,
               modules::Host& host, InvokeKey invoke_key,
               Clock clock = std::chrono::steady_clock::now);

    // The reply to one message, a JSON text (page_reply.hpp).
    std::string dispatch(std::string_view message, const WebViewFacts& webview);

    // The key that the bridge script's isolated world is given.
    const InvokeKey& invoke_key() const noexcept { return invoke_key_; }

    // A web view went away or its page was replaced: its channels close.
    void forget_webview(std::string_view webview_label) { channels_.close_webview(webview_label); }

    Channels& channels() noexcept { return channels_; }

private:
    struct Request;

    std::string fetch_channel(const Request& request);
    std::string run_granted(const Request& request, const lumi::context::CommandGrantList& grants);
    std::string reply_with(const Request& request, modules::Reply reply);

    const lumi::context::CommandAuthority& authority_;
    modules::ModuleRegistry& modules_;
    modules::Host& host_;
    InvokeKey invoke_key_;
    Channels channels_;
};

}  // namespace vitrail::bridge
