#pragma once
// The command bridge: the one object a backend talks to. It holds the event hub, the resource
// table, the modules and the channels; it makes the backend's facets through the backend's maker
// (so that they can report to it from the start), and carries out the road of each call:
//
//   1. the message is read (page_message.hpp);
//   2. its invoke key must be this run's;
//   3. the calling frame, as the backend reports it, is Local or Remote, or refused (caller.hpp);
//   4. the channel-data fetch command is carried out without a grant (channels.hpp);
//   5. an application command from an own page goes to the application's command handler; every
//      other key is checked against the command authority, and a refusal answers
//      "Command <key> not allowed by ACL";
//   6. a granted call runs in its module with the grants that allowed it; the answer goes back in
//      the reply (page_reply.hpp), or through a channel when it is bytes or too long for one reply.
//
// No step blocks, and no input, however malformed, does more than earn an error reply.
//
// What a backend does with it: it makes the bridge once, before its first web view, with its
// delivery of events to a frame (host::EventDelivery) and its facet maker; it injects the bridge
// script into every frame of every web view; it hands each message to dispatch() with the facts
// of the frame that sent it, as its web engine reports them, and returns the reply to that frame;
// it sends its window and desktop events through events(); and it calls forget_webview() when a
// web view's document is replaced or the web view goes. Everything here runs on the main thread.

#include <chrono>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "context/application_context.hpp"
#include "shell/bridge/bridge_script.hpp"
#include "shell/bridge/caller.hpp"
#include "shell/bridge/channels.hpp"
#include "shell/bridge/invoke_key.hpp"
#include "shell/modules/event/event_hub.hpp"
#include "shell/modules/host/event_delivery.hpp"
#include "shell/modules/host/events.hpp"
#include "shell/modules/host/facets.hpp"
#include "shell/modules/menu/menu_event.hpp"
#include "shell/modules/registry.hpp"
#include "shell/modules/resources/resource_table.hpp"
#include "shell/modules/tray/tray_event.hpp"

namespace vitrail::bridge {

// The shell's own command that fetches a channel's data: {"id": "<channel id>"}.
inline constexpr std::string_view channel_fetch_command = "plugin:vitrail|fetch_channel_data";

// JSON answers longer than this travel through a channel.
inline constexpr std::size_t max_reply_answer_bytes = std::size_t{64} << 10;

// Makes the backend's facets, given where they report; the bridge calls it once, while it is
// made. The facets must outlive the bridge.
using FacetMaker = std::function<host::Facets(const host::Reports& reports)>;

class Bridge {
public:
    // The context and the delivery must outlive the bridge.
    Bridge(const lumi::context::ApplicationContext& context, host::EventDelivery& delivery,
           InvokeKey invoke_key, const FacetMaker& make_facets,
           std::span<const modules::ModuleEntry> modules = modules::built_in_modules(),
           Clock clock = std::chrono::steady_clock::now);

    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    // The reply (a JSON text) to one message (a JSON text) from `frame`.
    std::string dispatch(const CallingFrame& frame, std::string_view message);

    // The scripts to inject at document start into every frame: into the page's world, and into
    // the isolated world `script_world_name`, where the handler `message_handler_name` lives.
    std::string page_script() const { return page_world_script(); }
    std::string isolated_script() const { return isolated_world_script(invoke_key_); }
    // The one script to inject where the engine has no isolated world.
    std::string single_world_script() const { return bridge::single_world_script(invoke_key_); }

    // Where the backend sends window and application events.
    host::Events& events() noexcept { return hub_; }

    // The web view's page was replaced, or the web view went away: its listeners, channels and
    // resources go (a tray icon it made leaves the tray).
    void forget_webview(std::string_view webview_label);

    // Closes the channels whose time is up; the backend calls it from a timer, so that a page that
    // never fetches holds nothing for long.
    void close_expired_channels() { channels_.close_expired(); }

    std::size_t open_channel_count() const noexcept { return channels_.open_count(); }

private:
    struct Request;

    std::string fetch_channel(const Request& request);
    std::string run_granted(const Request& request, const lumi::context::CommandGrantList& grants);
    std::string reply_with(const Request& request, modules::Reply reply);

    const lumi::context::CommandAuthority& authority_;
    InvokeKey invoke_key_;
    modules::EventHub hub_;
    modules::MenuEvents menu_events_;
    modules::TrayEvents tray_events_;
    modules::ResourceTable resources_;
    modules::ModuleRegistry modules_;
    host::Facets facets_;
    Channels channels_;
};

}  // namespace vitrail::bridge
