/*
 * Finds the DPI of a window or a monitor through user32 and shcore functions that are looked up at
 * run time. Where a function is absent or fails, it falls back to the screen's horizontal DPI, and
 * then to 96. It also turns logical pixels into physical ones at a given DPI.
 */
#include "shell/backends/win32/host/dpi.hpp"

#include <cmath>

#include "shell/backends/win32/system_function.hpp"

namespace vitrail::win32 {
namespace {

// user32's functions of Windows 10.
template <class Function>
Function user32_function(const char* name) noexcept {
    return system_function<Function>(L"user32.dll", name);
}

// This is the screen DC's pixels per inch along x, and 96 when there is no DC or the answer is not
// positive; the DC is released only when one was got.
UINT system_dpi() noexcept {
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

void become_per_monitor_dpi_aware() noexcept {
    using SetAwareness = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    if (const auto set = user32_function<SetAwareness>("SetProcessDpiAwarenessContext")) {
        // Systems that know only the first version (Wine among them) refuse the second.
        if (!set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) {
            set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
        }
    }
}

UINT dpi_of(HWND window) noexcept {
    using DpiForWindow = UINT(WINAPI*)(HWND);
    // The function is looked up once, on the first call, and kept for the process; when it is
    // null, every call falls back to the system DPI.
    static const auto dpi_for_window = user32_function<DpiForWindow>("GetDpiForWindow");
    if (window != nullptr && dpi_for_window != nullptr) {
        // A zero answer falls through to the system DPI.
        if (const UINT dpi = dpi_for_window(window); dpi != 0) return dpi;
    }
    return system_dpi();
}

UINT dpi_of_monitor(HMONITOR monitor) noexcept {
    // shcore's MONITOR_DPI_TYPE: the effective DPI, the one windows on the monitor are drawn at.
    constexpr int effective_dpi = 0;
    using DpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static const auto dpi_for_monitor =
        loaded_system_function<DpiForMonitor>(L"shcore.dll", "GetDpiForMonitor");
    UINT x = 0;
    UINT y = 0;
    // Only the horizontal DPI is returned; a failed call or a zero x falls back to the system DPI.
    if (monitor != nullptr && dpi_for_monitor != nullptr &&
        SUCCEEDED(dpi_for_monitor(monitor, effective_dpi, &x, &y)) && x != 0) {
        return x;
    }
    return system_dpi();
}

LONG scaled(double logical, UINT dpi) noexcept {
    // The product is computed in double, and lround rounds halves away from zero: 16 logical at
    // 144 gives 24, and 10 at 120 gives 12.5, which becomes 13.
    return static_cast<LONG>(std::lround(logical * dpi / USER_DEFAULT_SCREEN_DPI));
}

}  // namespace vitrail::win32
