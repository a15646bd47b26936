#pragma once
// What the menus need of the Win32 backend's windows: a window by its label, and the work of the
// predefined items that only the backend can do. The backend implements it over its window
// records; a test implements it over plain windows.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "shell/modules/host/menus.hpp"

namespace vitrail::win32 {

class MenuWindows {
public:
    virtual ~MenuWindows() = default;
    // The top-level window labelled `label`, or null.
    virtual HWND window(std::string_view label) = 0;
    // Every window's label, for the application menu.
    virtual std::vector<std::string> window_labels() = 0;
    // Runs copy, cut, paste, select_all, undo or redo in the web view of that window.
    virtual void run_editing_command(std::string_view label, host::PredefinedItem command) = 0;
    // Makes that window fill its monitor without a frame, or gives it its frame back.
    virtual void toggle_fullscreen(std::string_view label) = 0;
    // Ends the application, as its predefined "quit" item asks.
    virtual void quit() = 0;
};

}  // namespace vitrail::win32
