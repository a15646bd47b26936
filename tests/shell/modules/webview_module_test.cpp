// The web-view module against a fake host.

#include <gtest/gtest.h>

#include "tests/shell/modules/module_harness.hpp"

namespace vitrail::tests {
namespace {

// The fixture reshapes the harness's fake: the first window gets scale factor 2, the first web
// view becomes 2560 by 1600, and a second web view, side-panel, is added to the window main.
class WebViewModuleTest : public testing::Test {
protected:
    WebViewModuleTest() {
        windows.windows[0].scale_factor = 2;
        windows.webview_list[0].size = {2560, 1600};
        // It is appended after the default web view, so get_all_webviews lists it second.
        windows.webview_list.push_back({"side-panel", "main", {2000, 0}, {560, 1600}, true});
    }

    // With no arguments given, a command answers for the caller's own web view; a failure comes
    // back as an "error: ..." string instead of a result.
    json call(std::string_view command, const json& args = json::object()) {
        return harness.outcome(command, args);
    }

    ModuleHarness harness{"webview"};
    FakeWindows& windows = harness.windows;
};

TEST_F(WebViewModuleTest, AnswersForTheCallerOrTheNamedWebView) {
    // The scaleFactor of 2.0 in the answers comes from the window set up in the fixture, not from
    // the web view's own size or position.
    const std::tuple<std::string_view, json, json> cases[] = {
        {"get_all_webviews",
         json::object(),
         {{{"label", "main"}, {"windowLabel", "main"}},
          {{"label", "side-panel"}, {"windowLabel", "main"}}}},
        {"webview_size", json::object(), {{"width", 2560}, {"height", 1600}, {"scaleFactor", 2.0}}},
        {"webview_position", json::object(), {{"x", 0}, {"y", 0}, {"scaleFactor", 2.0}}},
        {"webview_position",
         {{"label", "side-panel"}},
         {{"x", 2000}, {"y", 0}, {"scaleFactor", 2.0}}},
        {"webview_size", {{"label", "gone"}}, "error: No web view is labelled \"gone\""},
    };
    for (const auto& [command, args, expected] : cases) {
        // The same command appears in several rows, so the trace adds the arguments to tell
        // failures apart.
        SCOPED_TRACE(std::string(command) + " " + args.dump());
        EXPECT_EQ(call(command, args), expected);
    }
}

TEST_F(WebViewModuleTest, TogglesDeveloperToolsOnlyWhereTheSettingsAllowThem) {
    // With no label the command targets main, which refuses; naming side-panel gives a null
    // result, and the fake records only that label, so the refused call toggles nothing.
    EXPECT_EQ(call("internal_toggle_devtools"),
              "error: Developer tools are turned off for the web view \"main\"");
    EXPECT_EQ(call("internal_toggle_devtools", {{"label", "side-panel"}}), json());
    EXPECT_EQ(windows.devtools_toggles, std::vector<std::string>{"side-panel"});
}

}  // namespace
}  // namespace vitrail::tests
