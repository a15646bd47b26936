#pragma once
// The host's facets as the Win32 backend implements them: windows, web views and monitors
// (win32_windows.hpp), images and base directories (host/). Menus and tray icons have none yet:
// their modules answer that this shell has none. The bridge has them made when it is made; they
// live as long as the run.

#include "shell/backends/win32/host/win32_directories.hpp"
#include "shell/backends/win32/host/win32_images.hpp"
#include "shell/backends/win32/win32_windows.hpp"
#include "shell/modules/host/facets.hpp"

namespace vitrail {
class Application;
}

namespace vitrail::win32 {

class HostFacets {
public:
    explicit HostFacets(Application& application);
    HostFacets(const HostFacets&) = delete;
    HostFacets& operator=(const HostFacets&) = delete;

    host::Facets facets() noexcept {
        return host::Facets{.windows = &windows_, .images = &images_, .directories = &directories_};
    }

private:
    Win32Windows windows_;
    Win32Images images_;
    Win32Directories directories_;
};

}  // namespace vitrail::win32
