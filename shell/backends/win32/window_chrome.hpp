#pragma once
// What a window's settings ask of it once it is made: the whole monitor for a fullscreen
// window, the monitor's work area (less its margin) for one that must not overflow it, no
// screen capture of a protected one, and a dark frame for the dark theme.

#include <windows.h>

#include "context/config/window_settings.hpp"

namespace vitrail::win32 {

void apply_chrome(HWND window, const config::WindowSettings& settings);

}  // namespace vitrail::win32
