// The application module over the context the client builds: its identity answers, and its
// listeners, which share the event hub under "app:" names.

#include <gtest/gtest.h>

#include "shell/modules/app/app_events.hpp"
#include "shell/version.hpp"
#include "tests/shell/modules/module_harness.hpp"

namespace vitrail::tests {
namespace {

TEST(AppModule, AnswersTheIdentityOfApplicationAndShell) {
    ModuleHarness harness("app");
    // The expected answers are those of the context the client builds; bundle_type answers null.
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
        EXPECT_EQ(harness.outcome(command), expected);
    }
}

TEST(AppModule, ListenersOfApplicationEventsGetWhatTheBackendEmits) {
    ModuleHarness harness("app");
    // Registering answers the handler number.
    EXPECT_EQ(harness.outcome("register_listener", {{"event", "theme_changed"}, {"handler", 5}}),
              5);
    // The listener was registered under the bare name but hears the prefixed one, and the
    // delivered message carries that prefixed name.
    harness.hub.emit("app:theme_changed", "dark");
    ASSERT_EQ(harness.delivery.delivered.size(), 1u);
    EXPECT_EQ(harness.delivery.delivered[0].message,
              R"({"event":"app:theme_changed","handler":5,"payload":"dark"})");

    // Removal answers null and leaves the hub without listeners.
    EXPECT_EQ(harness.outcome("remove_listener", {{"event", "theme_changed"}, {"handler", 5}}),
              json());
    EXPECT_TRUE(harness.hub.listeners().empty());

    // An unknown name is refused with the list of names the shell reports. A name given with the
    // prefix is refused the same way.
    EXPECT_EQ(harness.outcome("register_listener", {{"event", "resumed"}, {"handler", 1}}),
              "error: The shell reports no application event \"resumed\"; it reports "
              "monitors_changed theme_changed");
    EXPECT_EQ(
        harness.outcome("register_listener", {{"event", "app:theme_changed"}, {"handler", 1}}),
        "error: The shell reports no application event \"app:theme_changed\"; it reports "
        "monitors_changed theme_changed");
    // A missing handler is refused, and the last check confirms that none of the refused calls
    // added a listener.
    EXPECT_EQ(harness.outcome("register_listener", {{"event", "theme_changed"}}),
              "error: the argument 'handler' is missing");
    EXPECT_TRUE(harness.hub.listeners().empty());
}

}  // namespace
}  // namespace vitrail::tests
