#pragma once
// A page's image as the pictures that Win32 menus and the tray show: a square of a given side,
// the image's longer side filling it and the image centred, averaged down (or repeated up) from
// its pixels. Menus draw a premultiplied 32-bit bitmap with its alpha; icons take straight alpha.

#include <windows.h>

#include <memory>
#include <type_traits>

#include "shell/backends/win32/window_icon.hpp"
#include "shell/modules/host/images.hpp"

namespace vitrail::win32 {

struct BitmapRelease {
    void operator()(HBITMAP bitmap) const noexcept { DeleteObject(bitmap); }
};
using OwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapRelease>;

enum class Alpha { straight, premultiplied };

// A top-down 32-bit DIB section of blue, green, red and alpha; null when the system refuses it or
// the image's pixels do not fill it.
OwnedBitmap square_bitmap(const host::Image& image, int side, Alpha alpha);

// An icon of that side with the image's alpha; null as above.
OwnedIcon square_icon(const host::Image& image, int side);

}  // namespace vitrail::win32
