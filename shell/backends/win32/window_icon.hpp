#pragma once
// The windows' icon, made from the context's RGBA pixels rather than from the executable's icon
// group, so that the window shows exactly the picture the context holds.

#include <windows.h>

#include <memory>
#include <type_traits>

#include "context/application_context.hpp"

namespace vitrail::win32 {

struct IconRelease {
    void operator()(HICON icon) const noexcept { DestroyIcon(icon); }
};
using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconRelease>;

// An icon with the image's size and alpha; null when the system refuses it or the pixels do not
// fill the image.
OwnedIcon icon_from_image(const lumi::context::IconImage& image);

}  // namespace vitrail::win32
