// The Win32 run's first steps, in this test process: only the main thread may run the shell, and
// without a registered runtime (the test prefix has none) no window is made.

#include <gtest/gtest.h>

#include <windows.h>

#include "assets/embedded_asset_table.hpp"
#include "context/build_application_context.hpp"
#include "runtime/thread.hpp"
#include "shell/backends/win32/window_class.hpp"
#include "shell/shell.hpp"

namespace vitrail {
namespace {

lumi::context::ApplicationContext product_context() {
    return lumi::context::build_application_context(lumi::assets::embedded_asset_table());
}

TEST(ShellRun, OffTheMainThreadIsTheShellsFatalStop) {
    auto started = lumi::rt::spawn_thread<bool>(
        lumi::rt::set_thread_name({}, lumi::rt::OwnedText::copy_of("not main")), [] {
            (void)run_shell(default_shell_builder(), product_context());
            return true;
        });
    ASSERT_TRUE(started.has_value());
    EXPECT_TRUE(lumi::rt::join_started_thread(std::move(*started)).is_failure());
}

TEST(ShellRun, WithoutTheRuntimeReportsItNotInstalledAndMakesNoWindow) {
    const std::optional<ShellError> error = run_shell(default_shell_builder(), product_context());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(debug_form(*error),
              "ShellError { kind: NoWebViewHost, detail: \"the Microsoft Edge WebView2 runtime is "
              "not installed\" }");
    EXPECT_EQ(FindWindowW(win32::default_window_class, L"Lumidraft Quorvane"), nullptr);
}

}  // namespace
}  // namespace vitrail
