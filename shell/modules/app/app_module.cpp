#include "shell/modules/app/app_module.hpp"

#include <algorithm>
#include <array>

#include "context/catalogue/modules/app.hpp"
#include "shell/modules/app/app_events.hpp"
#include "shell/modules/command_table.hpp"
#include "shell/modules/event/event_arguments.hpp"
#include "shell/version.hpp"
#include "support/text/quoted.hpp"

namespace vitrail::modules {
namespace {

// The hub's name of an application event, or the error for a name the shell does not report.
Argument<std::string> app_event(std::string_view name) {
    if (std::find(app_events::names.begin(), app_events::names.end(), name) ==
        app_events::names.end()) {
        std::string text =
            "The shell reports no application event " + lumi::text::quoted(name) + "; it reports";
        for (std::string_view known : app_events::names) text += " " + std::string(known);
        return std::unexpected(std::move(text));
    }
    return std::string(app_events::hub_prefix) + std::string(name);
}

class AppModule final : public TableModule<AppModule> {
public:
    AppModule(AppIdentity identity, EventHub& hub) : identity_(std::move(identity)), hub_(hub) {}

    std::string_view name() const noexcept override { return lumi::context::modules::app::name; }

    Answer version(Host&, const Call&) { return nlohmann::json(identity_.version); }
    Answer app_name(Host&, const Call&) { return nlohmann::json(identity_.name); }
    Answer identifier(Host&, const Call&) { return nlohmann::json(identity_.identifier); }
    Answer vitrail_version(Host&, const Call&) { return nlohmann::json(shell_version); }
    // This build is not a package, so it has no package kind.
    Answer bundle_type(Host&, const Call&) { return nlohmann::json(); }
    Answer supports_multiple_windows(Host&, const Call&) { return nlohmann::json(true); }

    // {"event", "handler"} -> the handler's number
    Answer register_listener(Host&, const Call& call) {
        auto listener = app_listener(call);
        if (!listener) return std::unexpected(std::move(listener.error()));
        hub_.listen(call.caller, listener->first, listener->second);
        return nlohmann::json(listener->second);
    }

    // {"event", "handler"} -> null
    Answer remove_listener(Host&, const Call& call) {
        auto listener = app_listener(call);
        if (!listener) return std::unexpected(std::move(listener.error()));
        hub_.unlisten(call.caller, listener->first, listener->second);
        return nlohmann::json();
    }

    static constexpr std::array<Command, 8> commands{{
        {"bundle_type", &AppModule::bundle_type},
        {"identifier", &AppModule::identifier},
        {"name", &AppModule::app_name},
        {"register_listener", &AppModule::register_listener},
        {"remove_listener", &AppModule::remove_listener},
        {"shell_version", &AppModule::vitrail_version},
        {"supports_multiple_windows", &AppModule::supports_multiple_windows},
        {"version", &AppModule::version},
    }};

private:
    // The hub's event name and the handler's number.
    static Argument<std::pair<std::string, std::uint64_t>> app_listener(const Call& call) {
        auto listener = listener_arguments(call.args);
        if (!listener) return std::unexpected(std::move(listener.error()));
        auto event = app_event(listener->event);
        if (!event) return std::unexpected(std::move(event.error()));
        return std::pair{std::move(*event), listener->handler};
    }

    AppIdentity identity_;
    EventHub& hub_;
};

}  // namespace

std::unique_ptr<Module> make_app_module(AppIdentity identity, EventHub& hub) {
    return std::make_unique<AppModule>(std::move(identity), hub);
}

}  // namespace vitrail::modules
