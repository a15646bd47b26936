#include "shell/backends/win32/host_facets.hpp"

#include "shell/backends/win32/application.hpp"
#include "shell/backends/win32/window.hpp"

namespace vitrail::win32 {

HostFacets::HostFacets(Application& application)
    : windows_(application), directories_(application.context.configuration.identifier) {}

}  // namespace vitrail::win32
