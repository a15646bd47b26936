#pragma once
// The process's DPI awareness and the scale of its windows. Sizes in the settings are logical
// pixels (96 to the inch); a per-monitor aware process draws in physical ones.

#include <windows.h>

namespace vitrail::win32 {

// Per-monitor (version 2) awareness, set at run time before the first window: the manifest
// declares no DPI behaviour. Where the system refuses version 2, version 1; systems older than
// Windows 10 1607 lack the call, and the process stays as it is.
void become_per_monitor_dpi_aware() noexcept;

// The window's DPI, or the system's for a null window or where the system cannot tell.
UINT dpi_of(HWND window) noexcept;

// The monitor's DPI (Windows 8.1 and later), or the system's where the system cannot tell.
UINT dpi_of_monitor(HMONITOR monitor) noexcept;

// The scale factor of a DPI: 1 at 96 dots to the inch.
inline double scale_of(UINT dpi) noexcept {
    return static_cast<double>(dpi) / USER_DEFAULT_SCREEN_DPI;
}

// `logical` pixels at `dpi`, rounded.
LONG scaled(double logical, UINT dpi) noexcept;

}  // namespace vitrail::win32
