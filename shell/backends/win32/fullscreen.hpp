#pragma once
// Fullscreen and back, as the predefined menu item asks: the window fills its monitor without a
// frame, and then gets back the frame and the place it had.

#include <windows.h>

namespace vitrail::win32 {

// The frame and place of a window that is not fullscreen.
struct FramedPlace {
    LONG_PTR style = 0;
    WINDOWPLACEMENT placement{};
};

// Makes the window fill its monitor without a frame; answers what it had.
FramedPlace enter_fullscreen(HWND window);

// Gives the window back its frame and place.
void leave_fullscreen(HWND window, const FramedPlace& framed);

// The place of a window that is not fullscreen, for a window that opened fullscreen: `outer` is
// the outer rectangle it would have on the screen.
WINDOWPLACEMENT placement_at(HWND window, const RECT& outer);

}  // namespace vitrail::win32
