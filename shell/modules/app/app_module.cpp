/*
 * Serves the application module's commands from a table. Three commands answer from the identity
 * given at creation, one answers with the shell's version, one with null and one with true. The
 * other two add or remove the caller's listener on the shared event hub. Before the hub sees a
 * listener, its event name is checked against the names the shell reports and renamed to the hub's
 * "app:" form.
 */
#include "shell/modules/app/app_module.hpp"

#include <algorithm>

#include "context/catalogue/modules/app.hpp"
#include "shell/modules/app/app_events.hpp"
#include "shell/modules/event/event_arguments.hpp"
#include "shell/modules/table_module.hpp"
#include "shell/version.hpp"
#include "support/text/quoted.hpp"

namespace vitrail::modules {
namespace {

// The state that TableModule hands to every command: a copy of the identity, and a reference to a
// hub that must outlive the module.
struct App {
    AppIdentity identity;
    EventHub& hub;
};

Answer version(App& app, host::Facets&, const Call&) {
    return nlohmann::json(app.identity.version);
}
Answer app_name(App& app, host::Facets&, const Call&) { return nlohmann::json(app.identity.name); }
Answer identifier(App& app, host::Facets&, const Call&) {
    return nlohmann::json(app.identity.identifier);
}
Answer vitrail_version(App&, host::Facets&, const Call&) { return nlohmann::json(shell_version); }
// This build is not a package, so it has no package kind.
Answer bundle_type(App&, host::Facets&, const Call&) { return nullptr; }
Answer supports_multiple_windows(App&, host::Facets&, const Call&) { return nlohmann::json(true); }

// The arguments {"event", "handler"}, with the hub's name of the application event; the problem
// is recorded in `in`, also for a name that the shell does not report.
ListenerArguments app_listener(ArgumentReader& in) {
    ListenerArguments listener = listener_arguments(in);
    // On a reading error the listener is returned unchecked, because the caller tests in.error()
    // before using it.
    if (in.error()) return listener;
    if (std::ranges::find(app_events::names, listener.event) == app_events::names.end()) {
        in.fail(message("The shell reports no application event ",
                        lumi::text::quoted(listener.event), "; it reports ",
                        joined(app_events::names, " ")));
    }
    // The rename runs even after an unknown name was recorded; the caller then returns the
    // failure, so the hub never sees that name. For example, "theme_changed" becomes
    // "app:theme_changed".
    listener.event = app_events::hub_name(listener.event);
    return listener;
}

// {"event", "handler"} -> the handler's number
Answer register_listener(App& app, host::Facets&, const Call& call) {
    ArgumentReader in(call.args);
    const ListenerArguments listener = app_listener(in);
    if (in.error()) return in.failure();
    app.hub.listen(call.caller, listener.event, listener.handler);
    // The answer is the handler's number as the page sent it.
    return nlohmann::json(listener.handler);
}

// {"event", "handler"} -> null
Answer remove_listener(App& app, host::Facets&, const Call& call) {
    ArgumentReader in(call.args);
    const ListenerArguments listener = app_listener(in);
    if (in.error()) return in.failure();
    app.hub.unlisten(call.caller, listener.event, listener.handler);
    return nullptr;
}

constexpr Command<App> commands[] = {
    {"bundle_type", bundle_type},
    {"identifier", identifier},
    {"name", app_name},
    {"register_listener", register_listener},
    {"remove_listener", remove_listener},
    {"shell_version", vitrail_version},
    {"supports_multiple_windows", supports_multiple_windows},
    {"version", version},
};

}  // namespace

std::unique_ptr<Module> make_app_module(AppIdentity identity, EventHub& hub) {
    return std::make_unique<TableModule<App>>(lumi::context::modules::app::name, commands, Needs{},
                                              App{std::move(identity), hub});
}

}  // namespace vitrail::modules
