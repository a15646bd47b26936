#pragma once
// The bridge as a backend holds it: the event hub, the resource table, the modules, the host's
// facets and the dispatcher, wired once. The backend gives it its facets and its delivery to a
// frame, injects the two scripts into every web view, hands it each message with the web view's
// labels, and tells it when a web view's page is replaced or the web view goes away.

#include <expected>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "context/application_context.hpp"
#include "shell/bridge/bridge_script.hpp"
#include "shell/bridge/dispatcher.hpp"
#include "shell/modules/event/event_hub.hpp"
#include "shell/modules/host.hpp"
#include "shell/modules/registry.hpp"
#include "shell/modules/resources/resource_table.hpp"

namespace vitrail::bridge {

class Bridge {
public:
    // `facets` are the backend's; the events facet and the resource table are the bridge's own
    // and are set here.
    // The context, the facets and the delivery must outlive the bridge.
    Bridge(const lumi::context::ApplicationContext& context, modules::Host facets,
           host::EventDelivery& delivery, InvokeKey invoke_key,
           std::span<const modules::ModuleEntry> modules = modules::built_in_modules(),
           Clock clock = std::chrono::steady_clock::now);

    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    // The reply to one message from the web view (a JSON text).
    std::string dispatch(std::string_view message, const WebViewFacts& webview) {
        return dispatcher_.dispatch(message, webview);
    }

    // The scripts to inject at document start into every frame: into the page's world, and into
    // the isolated world `script_world_name`, where the handler `message_handler_name` lives.
    std::string page_script() const { return page_world_script(); }
    std::string isolated_script() const { return isolated_world_script(dispatcher_.invoke_key()); }

    // Where the backend sends window and application events (EventHub::emit_to, emit).
    modules::EventHub& events() noexcept { return hub_; }

    // The web view's page was replaced, or the web view went away: its listeners, channels and
    // resources go (a tray icon it made leaves the tray).
    void forget_webview(std::string_view webview_label);

    // Closes the channels whose time is up; the backend may call it from a timer.
    void close_expired_channels() { dispatcher_.channels().close_expired(); }

private:
    modules::EventHub hub_;
    modules::ResourceTable resources_;
    modules::Host host_;
    modules::ModuleRegistry modules_;
    Dispatcher dispatcher_;
};

// A bridge with a fresh invoke key, or the error of a random source that cannot be read.
std::expected<std::unique_ptr<Bridge>, std::string> make_bridge(
    const lumi::context::ApplicationContext& context, modules::Host facets,
    host::EventDelivery& delivery);

}  // namespace vitrail::bridge
