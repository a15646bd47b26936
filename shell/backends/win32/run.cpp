// The shell's run on Win32 and the WebView2 runtime: the checks and the runtime before the
// first window, the run's parts with the command bridge, the message loop on the main thread,
// the configured windows made as its first task, and the end of the process when the last
// window has closed.
#include "shell/backends/win32/run.hpp"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <memory>

#include "runtime/fatal.hpp"
#include "runtime/process.hpp"
#include "shell/backends/win32/application.hpp"
#include "shell/backends/win32/host/dpi.hpp"
#include "shell/backends/win32/loader_overrides.hpp"
#include "shell/backends/win32/loop_tasks.hpp"
#include "shell/backends/win32/runtime_loader.hpp"
#include "shell/backends/win32/shell_run.hpp"
#include "shell/backends/win32/webview2.hpp"
#include "shell/backends/win32/window.hpp"
#include "shell/main_thread.hpp"

namespace vitrail::win32 {
namespace {

constexpr std::string_view off_main_thread =
    "the shell's event loop must be created on the main thread";

std::optional<ShellError> enter_apartment() {
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(result)) return std::nullopt;
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
    return ShellError{ShellErrorKind::web_view_creation,
                      std::string("the main thread cannot enter a single-threaded COM apartment "
                                  "(HRESULT ") +
                          code + ")"};
}

// FOLDERID_LocalAppData, written here rather than linked from the system's GUID library.
constexpr KNOWNFOLDERID local_app_data_folder = iid_of("F1B32785-6FBA-4FCF-9D55-7B8E7F157091");

std::wstring local_app_data() {
    PWSTR path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(local_app_data_folder, 0, nullptr, &path))) folder = path;
    CoTaskMemFree(path);
    return folder;
}

void run_task(void* data) { static_cast<ShellRun*>(data)->create_windows(); }

int run_loop(Win32Menus& menus) {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A shortcut of a window's menu becomes its item's command, and is not typed.
        if (menus.translate_accelerator(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace

std::optional<ShellError> run(lumi::context::ApplicationContext context) {
    if (!on_main_thread()) lumi::rt::fail_with_message(off_main_thread);
    // Before the first window: a window keeps the awareness it was made with.
    become_per_monitor_dpi_aware();
    if (auto error = enter_apartment()) return error;
    auto found = find_webview2_runtime();
    if (!found) return std::move(found.error());
    auto loaded = load_webview2_runtime(std::move(*found));
    if (!loaded) return std::move(loaded.error());
    if (!start_loop_tasks()) {
        return ShellError{ShellErrorKind::window_creation,
                          "the system refused the shell's message window (os error " +
                              std::to_string(GetLastError()) + ")"};
    }

    // Lives until the process ends: the context is never torn down.
    auto* application = new Application(std::move(context), std::move(*loaded));
    application->local_app_data = local_app_data();
    if (auto folder = user_data_folder_override()) {
        application->user_data_override = std::move(folder->value);
    }
    // As long-lived as the application: the bridge, its delivery and the host's facets.
    auto shell_run = ShellRun::make(*application);
    if (!shell_run) return std::move(shell_run.error());
    ShellRun* parts = shell_run->release();
    post_to_loop(run_task, parts);
    const int code = run_loop(parts->menus());
    // The process ends without running destructors: the icons leave the notification area now.
    parts->tray().remove_icons();
    if (application->setup_error) return std::move(application->setup_error);
    lumi::rt::exit_process(application->loop_ending ? application->exit_code : code);
}

}  // namespace vitrail::win32
