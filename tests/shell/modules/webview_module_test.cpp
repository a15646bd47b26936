// The web-view module against a fake host.

#include <gtest/gtest.h>

#include "shell/modules/webview/webview_module.hpp"
#include "tests/shell/fakes/fake_host.hpp"
#include "tests/shell/modules/module_call.hpp"

namespace vitrail::tests {
namespace {

using nlohmann::json;

class WebViewModuleTest : public testing::Test {
protected:
    WebViewModuleTest() {
        windows.windows[0].scale_factor = 2;
        windows.webview_list[0].size = {2560, 1600};
        windows.webview_list.push_back({"side-panel", "main", {2000, 0}, {560, 1600}, true});
    }

    FakeWindows windows = main_window();
    modules::Host host{.windows = &windows};
    std::unique_ptr<modules::Module> module = modules::make_webview_module();
    ModuleCall call{*module, host};
};

TEST_F(WebViewModuleTest, AnswersForTheCallerOrTheNamedWebView) {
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
        SCOPED_TRACE(std::string(command) + " " + args.dump());
        EXPECT_EQ(outcome(call(command, args)), expected);
    }
}

TEST_F(WebViewModuleTest, TogglesDeveloperToolsOnlyWhereTheSettingsAllowThem) {
    EXPECT_EQ(outcome(call("internal_toggle_devtools")),
              "error: Developer tools are turned off for the web view \"main\"");
    EXPECT_EQ(outcome(call("internal_toggle_devtools", {{"label", "side-panel"}})), json());
    EXPECT_EQ(windows.devtools_toggles, std::vector<std::string>{"side-panel"});
}

}  // namespace
}  // namespace vitrail::tests
