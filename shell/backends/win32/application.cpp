/*
 * Owns the Win32 application record and keeps its window map, creation order and loop ending
 * consistent. A window that cannot be made sends its error to fail_run, which keeps the first
 * error and ends the loop with 1; end_loop posts the quit message only once, so whichever caller
 * reaches it first sets the exit code.
 */
#include "shell/backends/win32/application.hpp"

#include <utility>

#include "shell/backends/win32/window.hpp"
#include "shell/configured_windows.hpp"

namespace vitrail {

Application::Application(lumi::context::ApplicationContext context_, win32::RuntimeLibrary runtime_)
    : context(std::move(context_)), runtime(std::move(runtime_)) {}

Application::~Application() = default;

}  // namespace vitrail

namespace vitrail::win32 {

void create_configured_windows(Application& application, const WindowWiring& wiring) {
    auto error = vitrail::create_configured_windows(
        application, [&application, &wiring](const config::WindowSettings& settings) {
            auto window = make_window(application, wiring, settings);
            // Turns the window's result into what the shared creator expects: no value means
            // success, otherwise the error is moved out.
            return window ? std::nullopt : std::optional<ShellError>(std::move(window.error()));
        });
    if (error) fail_run(application, std::move(*error));
}

Window* window_labelled(Application& application, std::string_view label) noexcept {
    const auto found = application.windows.find(label);
    return found == application.windows.end() ? nullptr : found->second.get();
}

void fail_run(Application& application, ShellError error) {
    // A later error never replaces the first, and end_loop then ignores the repeat if the loop is
    // already ending.
    if (!application.setup_error) application.setup_error = std::move(error);
    end_loop(application, 1);
}

void end_loop(Application& application, int code) {
    // The first reason to end is the one the process ends with.
    if (application.loop_ending) return;
    application.loop_ending = true;
    application.exit_code = code;
    PostQuitMessage(code);
}

void quit_application(Application& application) {
    for (const auto& [label, window] : application.windows) window->web_view().close();
    end_loop(application, 0);
}

void forget_window(Application& application, const std::string& label) {
    const auto found = application.windows.find(label);
    if (found == application.windows.end()) return;
    application.windows.erase(found);
    std::erase(application.window_order, label);
    // Dropping the last window ends the run with 0, unless an earlier reason has already set the
    // code.
    if (application.windows.empty()) end_loop(application, 0);
}

}  // namespace vitrail::win32
