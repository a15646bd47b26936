// The application module over the context the client builds: its identity answers, and its
// listeners, which share the event hub under "app:" names.

#include <gtest/gtest.h>

#include "shell/modules/app/app_events.hpp"
#include "shell/modules/registry.hpp"
#include "shell/version.hpp"
#include "tests/shell/fakes/fake_host.hpp"
#include "tests/shell/modules/module_call.hpp"

namespace vitrail::tests {
namespace {

using nlohmann::json;

class AppModuleTest : public testing::Test {
protected:
    FakeDelivery delivery;
    modules::EventHub hub{delivery};
    modules::Host host{.events = &hub};
    modules::ModuleRegistry registry{{system_context(), hub}};
    ModuleCall call{*registry.find("app"), host};
};

TEST_F(AppModuleTest, AnswersTheIdentityOfApplicationAndShell) {
    const std::pair<std::string_view, json> cases[] = {
        {"version", "0.1.0"},
        {"name", "Lumidraft Quorvane"},
        {"identifier", "com.quorvane.lumidraft"},
        {"shell_version", std::string(shell_version)},
        {"bundle_type", nullptr},
        {"supports_multiple_windows", true},
    };
    for (const auto& [command, expected] : cases) {
        SCOPED_TRACE(command);
        EXPECT_EQ(outcome(call(command)), expected);
    }
}

TEST_F(AppModuleTest, ListenersOfApplicationEventsGetWhatTheBackendEmits) {
    EXPECT_EQ(outcome(call("register_listener", {{"event", "theme_changed"}, {"handler", 5}})), 5);
    hub.emit("app:theme_changed", "dark");
    ASSERT_EQ(delivery.delivered.size(), 1u);
    EXPECT_EQ(delivery.delivered[0].message,
              R"({"event":"app:theme_changed","handler":5,"payload":"dark"})");

    EXPECT_EQ(outcome(call("remove_listener", {{"event", "theme_changed"}, {"handler", 5}})),
              json());
    EXPECT_TRUE(hub.listeners().empty());

    EXPECT_EQ(outcome(call("register_listener", {{"event", "resumed"}, {"handler", 1}})),
              "error: The shell reports no application event \"resumed\"; it reports "
              "monitors_changed theme_changed");
    EXPECT_EQ(outcome(call("register_listener", {{"event", "app:theme_changed"}, {"handler", 1}})),
              "error: The shell reports no application event \"app:theme_changed\"; it reports "
              "monitors_changed theme_changed");
    EXPECT_EQ(outcome(call("register_listener", {{"event", "theme_changed"}})),
              "error: Argument \"handler\" is missing");
}

}  // namespace
}  // namespace vitrail::tests
