#pragma once
// Windows, web views, monitors and the cursor, as the window and web-view modules read them.
// Every position and size is in physical pixels (the backend multiplies its logical units by the
// scale factor), so that pages get the same numbers on every backend.
//
// Each call reads the platform as it is at that moment and answers a copy; nothing here is kept
// by the module, and the facet reports nothing back (window events go through host::Events,
// events.hpp). Threading and ownership as facets.hpp says.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vitrail::host {

struct PhysicalPosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const PhysicalPosition&, const PhysicalPosition&) = default;
};

struct PhysicalSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    friend bool operator==(const PhysicalSize&, const PhysicalSize&) = default;
};

enum class Theme { light, dark };

struct MonitorInfo {
    std::optional<std::string> name;  // the output's model or connector name, when known
    PhysicalPosition position;
    PhysicalSize size;
    PhysicalPosition work_area_position;  // the part not taken by panels and docks
    PhysicalSize work_area_size;
    double scale_factor = 1;
    bool is_primary = false;
};

// One window as it is now: a snapshot, read in one pass.
struct WindowInfo {
    std::string label;
    std::string title;
    double scale_factor = 1;
    PhysicalPosition inner_position;  // the client area, on the screen
    PhysicalPosition outer_position;  // the frame, decorations included
    PhysicalSize inner_size;
    PhysicalSize outer_size;
    bool is_fullscreen = false;
    bool is_minimized = false;
    bool is_maximized = false;
    bool is_focused = false;
    bool is_decorated = true;
    bool is_resizable = true;
    bool is_maximizable = true;
    bool is_minimizable = true;
    bool is_closable = true;
    bool is_visible = true;
    bool is_enabled = true;
    bool is_always_on_top = false;
    Theme theme = Theme::light;
};

struct WebViewInfo {
    std::string label;
    std::string window_label;   // the window that holds it
    PhysicalPosition position;  // within the window's client area
    PhysicalSize size;
    bool devtools_enabled = false;  // whether its window's settings allow developer tools
};

class Windows {
public:
    virtual ~Windows() = default;
    // The labels of the open windows, in the order they were made: the shell's own windows, each
    // made from its window settings, with one web view of the same label.
    virtual std::vector<std::string> window_labels() = 0;
    // The window labelled `label` as it is now, or nothing when none is open.
    virtual std::optional<WindowInfo> window(std::string_view label) = 0;
    // The open web views, in the order they were made.
    virtual std::vector<WebViewInfo> webviews() = 0;
    // The connected monitors; the primary one carries `is_primary`.
    virtual std::vector<MonitorInfo> monitors() = 0;
    // Nothing where the display does not tell (a Wayland compositor, for one).
    virtual std::optional<PhysicalPosition> cursor_position() = 0;
    // Maximizes the window, or restores it when it is maximized; asks the window manager and
    // returns without waiting for it. An unknown label does nothing.
    virtual void toggle_maximize(std::string_view window_label) = 0;
    // Opens the web view's developer tools, or closes them when they are open. An unknown label
    // does nothing; the module checks devtools_enabled first.
    virtual void toggle_devtools(std::string_view webview_label) = 0;
};

}  // namespace vitrail::host
