#include "shell/modules/event/event_module.hpp"

#include "context/catalogue/modules/event.hpp"
#include "shell/modules/arguments.hpp"
#include "shell/modules/event/event_arguments.hpp"
#include "shell/modules/host/facets.hpp"
#include "shell/modules/host/windows.hpp"
#include "shell/modules/host_lookup.hpp"
#include "shell/modules/table_module.hpp"
#include "support/text/quoted.hpp"

namespace vitrail::modules {
namespace {

// The argument "payload", null when it is left out.
nlohmann::json payload_argument(ArgumentReader& in) {
    const nlohmann::json* payload = in.optional_value("payload");
    return payload == nullptr ? nlohmann::json() : *payload;
}

// {"event", "handler"} -> the handler's number
Answer listen(EventHub& hub, host::Facets&, const Call& call) {
    ArgumentReader in(call.args);
    const ListenerArguments listener = listener_arguments(in);
    if (in.error()) return in.failure();
    hub.listen(call.caller, listener.event, listener.handler);
    return nlohmann::json(listener.handler);
}

// {"event", "handler"} -> null; a handler that was not listening is no error
Answer unlisten(EventHub& hub, host::Facets&, const Call& call) {
    ArgumentReader in(call.args);
    const ListenerArguments listener = listener_arguments(in);
    if (in.error()) return in.failure();
    hub.unlisten(call.caller, listener.event, listener.handler);
    return nullptr;
}

// {"event", "payload"?} -> null
Answer emit(EventHub& hub, host::Facets&, const Call& call) {
    ArgumentReader in(call.args);
    const std::string event = event_argument(in);
    const nlohmann::json payload = payload_argument(in);
    if (in.error()) return in.failure();
    hub.emit(event, payload);
    return nullptr;
}

// {"target", "event", "payload"?} -> null; the target is a window or web-view label. A host
// without windows cannot tell labels apart, and its listeners alone decide.
Answer emit_to(EventHub& hub, host::Facets& host, const Call& call) {
    ArgumentReader in(call.args);
    const std::string target = in.text("target");
    const std::string event = event_argument(in);
    const nlohmann::json payload = payload_argument(in);
    if (in.error()) return in.failure();
    if (host.windows != nullptr && !host.windows->window(target) &&
        !webview_labelled(*host.windows, target)) {
        return std::unexpected(
            message("No window or web view is labelled ", lumi::text::quoted(target)));
    }
    hub.emit_to(target, event, payload);
    return nullptr;
}

constexpr Command<EventHub&> commands[] = {
    {"emit", emit},
    {"emit_to", emit_to},
    {"listen", listen},
    {"unlisten", unlisten},
};

}  // namespace

std::unique_ptr<Module> make_event_module(EventHub& hub) {
    return std::make_unique<TableModule<EventHub&>>(lumi::context::modules::event::name, commands,
                                                    Needs{}, hub);
}

}  // namespace vitrail::modules
