// The windows facet and the window events of the Win32 backend, over a window the run makes
// (its runtime a stand-in that never answers, so no web view comes) on Xvfb's one screen of
// 1920 by 1080 at 96 dots to the inch.

#include <gtest/gtest.h>

#include <windows.h>

#include "assets/embedded_asset_table.hpp"
#include "context/build_application_context.hpp"
#include "shell/backends/win32/application.hpp"
#include "shell/backends/win32/loop_tasks.hpp"
#include "shell/backends/win32/shell_run.hpp"
#include "shell/backends/win32/win32_windows.hpp"
#include "shell/backends/win32/window.hpp"
#include "shell/backends/win32/window_events.hpp"
#include "tests/shell/fakes/fake_host.hpp"

namespace vitrail::win32 {
namespace {

HRESULT STDAPICALLTYPE no_answer(bool, int, PCWSTR, IUnknown*,
                                 ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*) {
    return S_OK;
}

class Facet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(start_loop_tasks());
        auto context =
            lumi::context::build_application_context(lumi::assets::embedded_asset_table());
        auto& main = context.configuration.app.windows.at(0);
        main.visible = false;
        main.maximizable = false;
        application = std::make_unique<Application>(
            std::move(context), RuntimeLibrary{L"stand-in", installed_runtime, no_answer});
        parts = ShellRun::make(*application).value();
        parts->create_windows();
        ASSERT_FALSE(application->setup_error.has_value());
    }
    void TearDown() override { application.reset(); }

    HWND main_window() const { return window_labelled(*application, "main")->native().handle(); }

    // The windows go before the bridge they use.
    std::unique_ptr<ShellRun> parts;
    std::unique_ptr<Application> application;
};

TEST_F(Facet, ReadsTheWindowInPhysicalPixels) {
    Win32Windows windows(*application);
    EXPECT_EQ(windows.window_labels(), std::vector<std::string>{"main"});
    EXPECT_FALSE(windows.window("other").has_value());
    const auto window = windows.window("main");
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(window->title, "Lumidraft Quorvane");
    EXPECT_EQ(window->scale_factor, 1.0);
    EXPECT_EQ(window->inner_size, (host::PhysicalSize{1280, 800}));
    RECT outer{};
    GetWindowRect(main_window(), &outer);
    EXPECT_EQ(window->outer_position, (host::PhysicalPosition{outer.left, outer.top}));
    EXPECT_GT(window->outer_size.width, window->inner_size.width);
    EXPECT_GT(window->inner_position.y, window->outer_position.y) << "below the title bar";
    EXPECT_TRUE(window->is_decorated && window->is_resizable && window->is_minimizable &&
                window->is_closable && window->is_enabled);
    EXPECT_FALSE(window->is_maximizable || window->is_visible || window->is_maximized ||
                 window->is_minimized || window->is_fullscreen || window->is_always_on_top);

    const auto webviews = windows.webviews();
    ASSERT_EQ(webviews.size(), 1u);
    EXPECT_EQ(webviews[0].label, "main");
    EXPECT_EQ(webviews[0].window_label, "main");
    EXPECT_EQ(webviews[0].position, (host::PhysicalPosition{0, 0}));
    EXPECT_EQ(webviews[0].size, (host::PhysicalSize{1280, 800}));
}

TEST_F(Facet, ListsTheMonitors) {
    Win32Windows windows(*application);
    const auto monitors = windows.monitors();
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_TRUE(monitors[0].is_primary);
    EXPECT_EQ(monitors[0].position, (host::PhysicalPosition{0, 0}));
    EXPECT_EQ(monitors[0].size, (host::PhysicalSize{1920, 1080}));
    EXPECT_EQ(monitors[0].scale_factor, 1.0);
    EXPECT_TRUE(monitors[0].name.has_value());
    EXPECT_TRUE(windows.cursor_position().has_value());
}

// Shown, because a hidden window is neither maximized nor minimised. (Wine takes two seconds to
// take a shown window off an X display without a window manager: one test pays it.)
TEST_F(Facet, MaximizesAndTellsWindowEventsOnlyOfWhatChanged) {
    Win32Windows windows(*application);
    HWND window = main_window();
    ShowWindow(window, SW_SHOWNOACTIVATE);
    windows.toggle_maximize("main");
    EXPECT_TRUE(IsZoomed(window));
    EXPECT_TRUE(windows.window("main")->is_maximized);
    windows.toggle_maximize("main");
    EXPECT_FALSE(IsZoomed(window));
    windows.toggle_maximize("nobody");

    tests::FakeEvents events;
    WindowEventSender sender(events, "main");
    sender.resized(window);
    sender.moved(window);
    events.emitted.clear();

    SetWindowPos(window, nullptr, 40, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    sender.moved(window);
    sender.moved(window);
    sender.resized(window);
    RECT outer{0, 0, 1000, 700};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    sender.resized(window);
    ShowWindow(window, SW_MINIMIZE);
    sender.resized(window);
    sender.moved(window);
    sender.activated(true);
    sender.activated(false);
    sender.close_requested();
    ShowWindow(window, SW_RESTORE);
    sender.scale_changed(window);

    ASSERT_EQ(events.emitted.size(), 6u);
    for (const auto& emitted : events.emitted) EXPECT_EQ(emitted.target, "main");
    EXPECT_EQ(events.emitted[0].event, "window:moved");
    EXPECT_EQ(events.emitted[0].payload, (nlohmann::json{{"x", 40}, {"y", 60}}));
    EXPECT_EQ(events.emitted[1].event, "window:resized");
    EXPECT_EQ(events.emitted[1].payload, (nlohmann::json{{"width", 1000}, {"height", 700}}));
    EXPECT_EQ(events.emitted[2].event, "window:focused");
    EXPECT_EQ(events.emitted[3].event, "window:blurred");
    EXPECT_EQ(events.emitted[4].event, "window:close_requested");
    EXPECT_EQ(events.emitted[5].event, "window:scale_factor_changed");
    EXPECT_EQ(events.emitted[5].payload,
              (nlohmann::json{{"scaleFactor", 1.0}, {"size", {{"width", 1000}, {"height", 700}}}}));
}

}  // namespace
}  // namespace vitrail::win32
