// The loop's first task on Windows: every configured window made, then the asset source
// prepared once, on the UI thread; with a window that cannot be made, the run's error and an
// unprepared source. The windows are made as the run makes them, with its bridge. The runtime's
// entry point is a stand-in that takes the request and answers nothing, so no web view comes.

#include <gtest/gtest.h>

#include <windows.h>

#include "assets/embedded_asset_table.hpp"
#include "context/build_application_context.hpp"
#include "shell/backends/win32/application.hpp"
#include "shell/backends/win32/loop_tasks.hpp"
#include "shell/backends/win32/shell_run.hpp"
#include "shell/backends/win32/window.hpp"
#include "tests/common/forwarding_asset_source.hpp"

namespace vitrail::win32 {
namespace {

struct Preparations {
    int count = 0;
    DWORD thread = 0;
    std::size_t windows_open = 0;
};

class CountingSource final : public lumi::tests::ForwardingAssetSource {
public:
    CountingSource(std::unique_ptr<lumi::assets::AssetSource> inner, Preparations& seen)
        : ForwardingAssetSource(std::move(inner)), seen_(seen) {}
    void prepare_assets(lumi::assets::ApplicationHandle& handle) override {
        ++seen_.count;
        seen_.thread = GetCurrentThreadId();
        seen_.windows_open = handle.application.windows.size();
        ForwardingAssetSource::prepare_assets(handle);
    }

private:
    Preparations& seen_;
};

int environments_asked = 0;

HRESULT STDAPICALLTYPE no_answer(bool, int, PCWSTR, IUnknown*,
                                 ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*) {
    ++environments_asked;
    return S_OK;
}

// The application with the run's parts; the windows go before the bridge they use.
struct Run {
    std::unique_ptr<ShellRun> parts;
    std::unique_ptr<Application> application;
};

Run application_with(std::vector<config::WindowSettings> windows, Preparations& seen) {
    auto context = lumi::context::build_application_context(lumi::assets::embedded_asset_table());
    context.configuration.app.windows = std::move(windows);
    context.asset_source = std::make_unique<CountingSource>(std::move(context.asset_source), seen);
    Run run;
    run.application = std::make_unique<Application>(
        std::move(context), RuntimeLibrary{L"stand-in", installed_runtime, no_answer});
    run.parts = ShellRun::make(*run.application).value();
    return run;
}

config::WindowSettings window(std::string label, std::optional<std::string> parent = {},
                              bool create = true) {
    config::WindowSettings settings{.label = std::move(label), .create = create};
    settings.parent = std::move(parent);
    settings.visible = false;
    return settings;
}

class ConfiguredWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(start_loop_tasks());
        environments_asked = 0;
    }
    Preparations seen;
};

TEST_F(ConfiguredWindows, AreAllMadeBeforeTheAssetSourceIsPreparedOnceOnTheUiThread) {
    auto [parts, application] = application_with(
        {window("main"), window("later", std::nullopt, false), window("child", "main")}, seen);
    parts->create_windows();
    EXPECT_FALSE(application->setup_error.has_value());
    EXPECT_EQ(application->window_order, (std::vector<std::string>{"main", "child"}));
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.thread, GetCurrentThreadId());
    EXPECT_EQ(seen.windows_open, 2u);
    EXPECT_EQ(environments_asked, 2);
    // The child window is owned by its parent's.
    EXPECT_EQ(GetWindow(window_labelled(*application, "child")->native().handle(), GW_OWNER),
              window_labelled(*application, "main")->native().handle());
}

TEST_F(ConfiguredWindows, ThatCannotBeMadeEndTheRunAndLeaveTheAssetSourceAlone) {
    struct Case {
        std::vector<config::WindowSettings> windows;
        std::string detail;
    };
    const Case cases[] = {
        {{window("main"), window("main")},
         "the window 'main' cannot be made: a window with this label is open"},
        {{window("child", "main"), window("main")},
         "the window 'child' cannot be made: its parent 'main' is not open"},
    };
    for (const Case& c : cases) {
        Preparations prepared;
        auto [parts, application] = application_with(c.windows, prepared);
        parts->create_windows();
        ASSERT_TRUE(application->setup_error.has_value()) << c.detail;
        EXPECT_EQ(application->setup_error->kind, ShellErrorKind::window_creation);
        EXPECT_EQ(application->setup_error->detail, c.detail);
        EXPECT_EQ(prepared.count, 0) << c.detail;
    }
    MSG quit{};
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the loop ends";
}

}  // namespace
}  // namespace vitrail::win32
