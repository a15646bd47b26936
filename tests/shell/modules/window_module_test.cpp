// The window module against a fake host: each getter as a table over one window, the flag
// commands each wired to its own flag, the label argument, monitors, and the maximize toggle.

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "tests/shell/modules/module_harness.hpp"

namespace vitrail::tests {
namespace {

class WindowModuleTest : public testing::Test {
protected:
    json call(std::string_view command, const json& args = json::object()) {
        return harness.outcome(command, args);
    }

    ModuleHarness harness{"window"};
    // This is a reference into the harness, so an edit made through it changes what the module
    // reads on the next call.
    FakeWindows& windows = harness.windows;
};

TEST_F(WindowModuleTest, AnswersTheGettersOfTheCallersWindow) {
    // The fake's default monitor as the module reports it; it answers three rows, so one wrong
    // field shows up in all of them.
    const json monitor = {
        {"name", "Virtual-1"},
        {"position", {{"x", 0}, {"y", 0}}},
        {"size", {{"width", 1920}, {"height", 1080}}},
        {"workArea",
         {{"position", {{"x", 0}, {"y", 32}}}, {"size", {{"width", 1920}, {"height", 1048}}}}},
        {"scaleFactor", 1.0},
    };
    // outer_size is 30 taller than inner_size, and outer_position is 30 higher (50 against 80), so
    // a getter that mixes inner and outer fails; the two unsupported getters answer with errors,
    // not null.
    const std::pair<std::string_view, json> cases[] = {
        {"title", "Lumidraft Quorvane"},
        {"scale_factor", 1.0},
        {"inner_size", {{"width", 1280}, {"height", 800}, {"scaleFactor", 1.0}}},
        {"outer_size", {{"width", 1280}, {"height", 830}, {"scaleFactor", 1.0}}},
        {"inner_position", {{"x", 100}, {"y", 80}, {"scaleFactor", 1.0}}},
        {"outer_position", {{"x", 100}, {"y", 50}, {"scaleFactor", 1.0}}},
        {"theme", "light"},
        {"get_all_windows", {"main"}},
        {"available_monitors", json::array({monitor})},
        {"primary_monitor", monitor},
        {"current_monitor", monitor},
        {"cursor_position", {{"x", 640}, {"y", 400}}},
        {"activity_name", "error: Windows have no activity name on this platform"},
        {"scene_identifier", "error: Windows have no scene identifier on this platform"},
    };
    for (const auto& [command, expected] : cases) {
        SCOPED_TRACE(command);
        EXPECT_EQ(call(command), expected);
    }
}

// Each round flips one flag and checks all twelve commands, so a command wired to the wrong flag
// disagrees with the flipped value.
TEST_F(WindowModuleTest, EachFlagCommandReadsItsOwnFlag) {
    using Flag = bool host::WindowInfo::*;
    const std::array<std::pair<std::string_view, Flag>, 12> flags{{
        {"is_always_on_top", &host::WindowInfo::is_always_on_top},
        {"is_closable", &host::WindowInfo::is_closable},
        {"is_decorated", &host::WindowInfo::is_decorated},
        {"is_enabled", &host::WindowInfo::is_enabled},
        {"is_focused", &host::WindowInfo::is_focused},
        {"is_fullscreen", &host::WindowInfo::is_fullscreen},
        {"is_maximizable", &host::WindowInfo::is_maximizable},
        {"is_maximized", &host::WindowInfo::is_maximized},
        {"is_minimizable", &host::WindowInfo::is_minimizable},
        {"is_minimized", &host::WindowInfo::is_minimized},
        {"is_resizable", &host::WindowInfo::is_resizable},
        {"is_visible", &host::WindowInfo::is_visible},
    }};
    // Each round restores this copy, so exactly one flag differs from the defaults.
    const host::WindowInfo original = windows.windows[0];
    for (const auto& [flipped_command, flipped] : flags) {
        SCOPED_TRACE(flipped_command);
        host::WindowInfo& window = windows.windows[0];
        window = original;
        // The pointer to member lets one line flip whichever field the row names.
        window.*flipped = !(window.*flipped);
        for (const auto& [command, flag] : flags) {
            // The expected value is read back from the window, so the test holds whatever the
            // defaults are.
            EXPECT_EQ(call(command), json(window.*flag)) << command;
        }
    }
}

TEST_F(WindowModuleTest, TheLabelArgumentNamesAnotherWindow) {
    // The copy differs from main only in label, title, scale factor and inner size, so each
    // differing answer must come from the label lookup.
    host::WindowInfo side = windows.windows[0];
    side.label = "side";
    side.title = "Side";
    side.scale_factor = 2;
    side.inner_size = {800, 600};
    windows.windows.push_back(side);

    EXPECT_EQ(call("title", {{"label", "side"}}), "Side");
    EXPECT_EQ(call("inner_size", {{"label", "side"}}),
              json({{"width", 800}, {"height", 600}, {"scaleFactor", 2.0}}));
    // A null label counts as no label and falls back to the caller's window.
    EXPECT_EQ(call("title", {{"label", nullptr}}), "Lumidraft Quorvane");
    EXPECT_EQ(call("get_all_windows"), json({"main", "side"}));
    // The lookup is case-sensitive: Main does not find main.
    EXPECT_EQ(call("title", {{"label", "Main"}}), "error: No window is labelled \"Main\"");
    // A label of the wrong type is an argument error, not a failed lookup.
    EXPECT_EQ(call("title", {{"label", 3}}), "error: the argument 'label' must be a text");
}

TEST_F(WindowModuleTest, FindsTheMonitorOfTheWindowAndOfAPoint) {
    windows.monitor_list[0].is_primary = false;
    // The second monitor sits to the right of the first, starting at x 1920 with size 1280 by
    // 1024, and the last field set true makes it the one primary_monitor answers.
    windows.monitor_list.push_back(
        {"Virtual-2", {1920, 0}, {1280, 1024}, {1920, 0}, {1280, 1024}, 1.5, true});
    // It reduces an object answer to its name and passes null or error strings through unchanged.
    const auto monitor_name = [&](std::string_view command, const json& args = json::object()) {
        const json answer = call(command, args);
        return answer.is_object() ? answer["name"] : answer;
    };

    EXPECT_EQ(monitor_name("primary_monitor"), "Virtual-2");
    // Most of the window lies on the first monitor, then on the second, then on none.
    windows.windows[0].outer_position = {1000, 0};
    EXPECT_EQ(monitor_name("current_monitor"), "Virtual-1");
    windows.windows[0].outer_position = {1500, 0};
    EXPECT_EQ(monitor_name("current_monitor"), "Virtual-2");
    // Off every monitor, the answer is null, not an error.
    windows.windows[0].outer_position = {-5000, -5000};
    EXPECT_EQ(monitor_name("current_monitor"), json());

    // Bounds are half-open and fractional coordinates are accepted: 1919.5 stays on the first
    // monitor, x 1920 starts the second, and y 1024 falls just below its 1024 rows.
    const std::pair<json, json> points[] = {
        {{{"x", 0}, {"y", 0}}, "Virtual-1"},
        {{{"x", 1919.5}, {"y", 1079}}, "Virtual-1"},
        {{{"x", 1920}, {"y", 0}}, "Virtual-2"},
        {{{"x", 1920}, {"y", 1024}}, json()},
        {{{"x", -1}, {"y", 0}}, json()},
        {{{"x", 10}}, "error: the argument 'y' is missing"},
        {{{"x", "10"}, {"y", 0}}, "error: the argument 'x' must be a number"},
    };
    for (const auto& [args, expected] : points) {
        SCOPED_TRACE(args.dump());
        EXPECT_EQ(monitor_name("monitor_from_point", args), expected);
    }

    // With no monitors, neither command fails: one is null and the other an empty array.
    windows.monitor_list.clear();
    EXPECT_EQ(call("primary_monitor"), json());
    EXPECT_EQ(call("available_monitors"), json::array());
}

// The default window may be maximized, so the first call records a toggle; turning off resizable
// or maximizable each makes the call a null no-op, which leaves one recorded toggle.
TEST_F(WindowModuleTest, TogglesMaximizeOnlyForAWindowThatMayBeMaximized) {
    EXPECT_EQ(call("internal_toggle_maximize"), json());
    windows.windows[0].is_resizable = false;
    EXPECT_EQ(call("internal_toggle_maximize"), json());
    windows.windows[0].is_resizable = true;
    windows.windows[0].is_maximizable = false;
    EXPECT_EQ(call("internal_toggle_maximize"), json());
    EXPECT_EQ(windows.maximize_toggles, std::vector<std::string>{"main"});
    // An unknown label still gives an error, even where no toggle would happen.
    EXPECT_EQ(call("internal_toggle_maximize", {{"label", "gone"}}),
              "error: No window is labelled \"gone\"");
}

TEST_F(WindowModuleTest, SaysWhatTheHostCannotTell) {
    // Without a cursor in the fake, cursor_position fails; without a window host at all, every
    // window command gives the same error.
    windows.cursor.reset();
    EXPECT_EQ(call("cursor_position"), "error: The display does not tell where the cursor is");
    harness.host.windows = nullptr;
    EXPECT_EQ(call("title"), "error: this shell has no windows");
    EXPECT_EQ(call("available_monitors"), "error: this shell has no windows");
}

}  // namespace
}  // namespace vitrail::tests
