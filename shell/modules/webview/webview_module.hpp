#pragma once
// The web-view module: the open web views, their place in their window, and developer tools.

#include <memory>

#include "shell/modules/module.hpp"

namespace vitrail::modules {

std::unique_ptr<Module> make_webview_module();

}  // namespace vitrail::modules
