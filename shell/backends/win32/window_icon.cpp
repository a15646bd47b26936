#include "shell/backends/win32/window_icon.hpp"

#include <cstring>

namespace vitrail::win32 {
namespace {

struct BitmapRelease {
    void operator()(HBITMAP bitmap) const noexcept { DeleteObject(bitmap); }
};
using OwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapRelease>;

// A top-down 32-bit DIB section holding the pixels as the system wants them: blue, green, red,
// alpha, not premultiplied.
OwnedBitmap colour_bitmap(const lumi::context::IconImage& image) {
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = static_cast<LONG>(image.width);
    header.bV5Height = -static_cast<LONG>(image.height);
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(&header),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (bitmap == nullptr) return nullptr;
    const auto rgba = image.pixels();
    auto* out = static_cast<std::uint8_t*>(bits);
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        out[i] = rgba[i + 2];
        out[i + 1] = rgba[i + 1];
        out[i + 2] = rgba[i];
        out[i + 3] = rgba[i + 3];
    }
    return OwnedBitmap(bitmap);
}

}  // namespace

OwnedIcon icon_from_image(const lumi::context::IconImage& image) {
    const std::size_t expected = std::size_t{image.width} * image.height * 4;
    if (image.width == 0 || image.height == 0 || image.pixels().size() != expected) return nullptr;
    OwnedBitmap colour = colour_bitmap(image);
    // The alpha channel decides transparency; the mask only has to exist.
    OwnedBitmap mask(
        CreateBitmap(static_cast<int>(image.width), static_cast<int>(image.height), 1, 1, nullptr));
    if (colour == nullptr || mask == nullptr) return nullptr;
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask.get();
    info.hbmColor = colour.get();
    return OwnedIcon(CreateIconIndirect(&info));
}

}  // namespace vitrail::win32
