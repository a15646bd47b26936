#pragma once
// The shell's application while the Win32 backend runs it: the context it was handed, the
// WebView2 runtime it loaded, and every open window by label. It is made once, when the run
// starts, and lives until the process ends; the context is never torn down.
//
// Everything here belongs to the UI thread, the main thread of the process.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "context/application_context.hpp"
#include "shell/backends/win32/runtime_loader.hpp"
#include "shell/shell.hpp"

namespace vitrail {
namespace win32 {
class Window;
struct WindowWiring;
}  // namespace win32

class Application {
public:
    Application(lumi::context::ApplicationContext context_, win32::RuntimeLibrary runtime_);
    ~Application();

    lumi::context::ApplicationContext context;
    win32::RuntimeLibrary runtime;
    // The user's local application data folder, below which the web views keep their data.
    std::wstring local_app_data{};
    // The user data folder the loader's override names, for every web view.
    std::optional<std::wstring> user_data_override{};
    std::map<std::string, std::unique_ptr<win32::Window>, std::less<>> windows{};
    // The labels of the open windows, in the order they were made.
    std::vector<std::string> window_order{};
    // Why the run cannot go on, for it to return.
    std::optional<ShellError> setup_error{};
    // What the process ends with once the loop has ended.
    int exit_code = 0;
    bool loop_ending = false;
};

namespace win32 {

// The loop's first task: makes every window configured for creation, in the order of the
// configuration, then lets the asset source prepare itself. When a window cannot be made, the
// run fails with that error and the asset source is left alone.
void create_configured_windows(Application& application, const WindowWiring& wiring);

// The open window with that label, or null.
Window* window_labelled(Application& application, std::string_view label) noexcept;

// Ends the loop; the run returns `error` (the first one, when several come).
void fail_run(Application& application, ShellError error);

// Ends the loop with `code`, the process's exit status; the first call decides.
void end_loop(Application& application, int code);

// The application ends, as its quit item asks: every web view lets go while its window stands,
// and the loop ends with 0. From the loop, never inside a handler of the runtime.
void quit_application(Application& application);

// A window has gone: its record is dropped, and the loop ends with the last one.
void forget_window(Application& application, const std::string& label);

}  // namespace win32
}  // namespace vitrail
