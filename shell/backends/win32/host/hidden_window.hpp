#pragma once
// A window of the shell's own that is never shown, whose messages go to a handler: where the
// menus post their context menus to run after the call that opened them, and where the tray
// hears its icons. A message-only window hears only what is sent to it; a top-level one also
// hears what the desktop broadcasts (Explorer's "TaskbarCreated").

#include <windows.h>

#include <functional>
#include <optional>

namespace vitrail::win32 {

class HiddenWindow {
public:
    // The handler answers the messages it takes; the others go to the system's default.
    using Handler = std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)>;
    enum class Kind { message_only, top_level };

    // On the UI thread. `handle()` is null when the system refuses the window.
    HiddenWindow(Kind kind, Handler handler);
    ~HiddenWindow();
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    HWND handle() const noexcept { return window_; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    Handler handler_;
    HWND window_ = nullptr;
};

}  // namespace vitrail::win32
