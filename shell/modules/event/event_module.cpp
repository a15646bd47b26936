#include "shell/modules/event/event_module.hpp"

#include <algorithm>
#include <array>

#include "context/catalogue/modules/event.hpp"
#include "shell/modules/arguments.hpp"
#include "shell/modules/command_table.hpp"
#include "shell/modules/event/event_arguments.hpp"
#include "shell/modules/host.hpp"
#include "shell/modules/host/windows.hpp"
#include "support/text/quoted.hpp"

namespace vitrail::modules {
namespace {

bool names_window_or_webview(host::Windows& windows, std::string_view label) {
    const auto labels = windows.window_labels();
    if (std::find(labels.begin(), labels.end(), label) != labels.end()) return true;
    const auto webviews = windows.webviews();
    return std::any_of(webviews.begin(), webviews.end(),
                       [label](const host::WebViewInfo& w) { return w.label == label; });
}

class EventModule final : public TableModule<EventModule> {
public:
    explicit EventModule(EventHub& hub) : hub_(hub) {}

    std::string_view name() const noexcept override { return lumi::context::modules::event::name; }

    // {"event", "handler"} -> the handler's number
    Answer listen(Host&, const Call& call) {
        auto listener = listener_arguments(call.args);
        if (!listener) return std::unexpected(std::move(listener.error()));
        hub_.listen(call.caller, listener->event, listener->handler);
        return nlohmann::json(listener->handler);
    }

    // {"event", "handler"} -> null; a handler that was not listening is no error
    Answer unlisten(Host&, const Call& call) {
        auto listener = listener_arguments(call.args);
        if (!listener) return std::unexpected(std::move(listener.error()));
        hub_.unlisten(call.caller, listener->event, listener->handler);
        return nlohmann::json();
    }

    // {"event", "payload"?} -> null
    Answer emit(Host&, const Call& call) {
        auto event = event_argument(call.args);
        if (!event) return std::unexpected(event.error());
        hub_.emit(*event, json_argument_or_null(call.args, "payload"));
        return nlohmann::json();
    }

    // {"target", "event", "payload"?} -> null; the target is a window or web-view label
    Answer emit_to(Host& host, const Call& call) {
        auto target = string_argument(call.args, "target");
        if (!target) return std::unexpected(target.error());
        auto event = event_argument(call.args);
        if (!event) return std::unexpected(event.error());
        if (host.windows != nullptr && !names_window_or_webview(*host.windows, *target)) {
            return std::unexpected("No window or web view is labelled " +
                                   lumi::text::quoted(*target));
        }
        hub_.emit_to(*target, *event, json_argument_or_null(call.args, "payload"));
        return nlohmann::json();
    }

    static constexpr std::array<Command, 4> commands{{
        {"emit", &EventModule::emit},
        {"emit_to", &EventModule::emit_to},
        {"listen", &EventModule::listen},
        {"unlisten", &EventModule::unlisten},
    }};

private:
    EventHub& hub_;
};

}  // namespace

std::unique_ptr<Module> make_event_module(EventHub& hub) {
    return std::make_unique<EventModule>(hub);
}

}  // namespace vitrail::modules
