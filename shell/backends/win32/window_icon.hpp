#pragma once
// The windows' icon, made from the context's RGBA pixels rather than from the executable's icon
// group, so that the window shows exactly the picture the context holds.

#include "context/application_context.hpp"
#include "shell/backends/win32/host/image_pictures.hpp"

namespace vitrail::win32 {

// An icon with the image's size and alpha; null when the system refuses it or the pixels do not
// fill the image.
OwnedIcon icon_from_image(const lumi::context::IconImage& image);

}  // namespace vitrail::win32
