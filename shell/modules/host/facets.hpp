#pragma once
// The host: what the modules may use of the platform, in facets. A backend implements each facet
// over its native objects (shell/backends/<backend>/), and a module's test fakes the facets it
// needs. The headers beside this one state each facet's whole contract; a backend needs nothing
// else to implement one.
//
// For every facet:
// - Threading: every call comes on the main thread, the thread of the event loop, from a module
//   carrying out a page's call; the facet answers before it returns and never waits (no
//   synchronous round trip to another process, no blocking read). What the platform tells later
//   reaches the facet on the main thread too. A backend may check this in its debug builds.
// - Ownership: the backend owns its facets and keeps them as long as the bridge. What a module
//   hands a facet by shared_ptr (menu nodes, images) stays the module's: the facet may keep a
//   share to show it, and never changes it.
// - Reporting: a facet reports what the user did on the platform's side only through the
//   interface that Reports names for it, never by changing a module's records or by sending a
//   module's events itself.
//
// The backend makes its facets once, when the bridge asks for them (shell/bridge/bridge.hpp),
// and is handed the Reports then. A facet that a backend lacks is null, and the modules answer
// the page that this shell has none.

namespace vitrail::host {

class Windows;          // windows, web views, monitors, the pointer (windows.hpp)
class Menus;            // native menus (menus.hpp)
class Tray;             // status icons (tray.hpp)
class Images;           // image decoding (images.hpp)
class Directories;      // the platform's base directories (directories.hpp)
class MenuActivations;  // where the menus facet reports activations (menus.hpp)
class TrayActivity;     // where the tray facet reports the icons' own use (tray.hpp)

struct Facets {
    Windows* windows = nullptr;
    Menus* menus = nullptr;
    Tray* tray = nullptr;
    Images* images = nullptr;
    Directories* directories = nullptr;
};

// Where the facets report. The objects belong to the bridge and live as long as it does.
struct Reports {
    MenuActivations& menus;  // the menu items the user activated, in menus and tray menus alike
    TrayActivity& tray;      // clicks on tray icons and the pointer over them, where the
                             // platform tells them
};

}  // namespace vitrail::host
