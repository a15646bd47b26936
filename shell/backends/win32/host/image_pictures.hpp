#pragma once
// Pixels as the pictures that Win32 shows: bitmaps and icons. A page's image becomes a square of
// a given side for menus and the tray, the image's longer side filling it and the image centred,
// averaged down (or repeated up) from its pixels; the windows' icon keeps its own size. Menus
// draw a premultiplied 32-bit bitmap with its alpha; icons take straight alpha.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>

#include "shell/modules/host/images.hpp"

namespace vitrail::win32 {

struct BitmapRelease {
    void operator()(HBITMAP bitmap) const noexcept { DeleteObject(bitmap); }
};
using OwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapRelease>;

struct IconRelease {
    void operator()(HICON icon) const noexcept { DestroyIcon(icon); }
};
using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconRelease>;

enum class Alpha { straight, premultiplied };

// A top-down 32-bit DIB section of blue, green, red and alpha, four bytes a pixel; null when the
// system refuses it or `bgra` does not hold exactly its pixels.
OwnedBitmap bgra_bitmap(int width, int height, std::span<const std::uint8_t> bgra);

// An icon of that bitmap's size and pixels, its alpha straight; null when the system refuses it.
OwnedIcon icon_of(const OwnedBitmap& colour, int width, int height);

// The image fitted into a square of `side` pixels; null when the system refuses it or the
// image's pixels do not fill it.
OwnedBitmap square_bitmap(const host::Image& image, int side, Alpha alpha);

// An icon of that side with the image's alpha; null as above.
OwnedIcon square_icon(const host::Image& image, int side);

}  // namespace vitrail::win32
