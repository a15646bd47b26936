#pragma once
// The image module: images made from RGBA pixels or decoded from PNG, JPEG or ICO, held as
// resources of the calling web view. Image bytes travel as the call's binary argument and as a
// bytes answer, never as JSON.

#include <memory>

#include "shell/modules/module.hpp"

namespace vitrail::modules {

std::unique_ptr<Module> make_image_module();

}  // namespace vitrail::modules
