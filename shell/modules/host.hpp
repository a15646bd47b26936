#pragma once
// What the modules may use of the platform, in facets: a backend implements each facet over its
// native objects, and a module's test fakes the facets it needs. A facet that a host lacks is null.

namespace vitrail::host {
class Windows;      // windows, web views, monitors, the cursor (host/windows.hpp)
class Menus;        // native menus (host/menus.hpp)
class Tray;         // status icons (host/tray.hpp)
class Images;       // image decoding (host/images.hpp)
class Directories;  // the platform's base directories (host/directories.hpp)
}  // namespace vitrail::host

namespace vitrail::modules {

class ResourceTable;  // the shell's resources under numeric ids (resources/resource_table.hpp)

struct Host {
    host::Windows* windows = nullptr;
    host::Menus* menus = nullptr;
    host::Tray* tray = nullptr;
    host::Images* images = nullptr;
    host::Directories* directories = nullptr;
    ResourceTable* resources = nullptr;
};

}  // namespace vitrail::modules
