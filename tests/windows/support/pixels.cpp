/*
 * Reads the colour pixels of square GDI bitmaps and icons back into byte vectors. bitmap_pixels
 * asks GetDIBits for a 32-bit copy through the screen's device context and gives an empty vector
 * unless every row came back. icon_pixels reads the colour bitmap that GetIconInfo gives, then
 * deletes both bitmaps it created.
 */
#include "tests/windows/support/pixels.hpp"

namespace vitrail::win32::tests {

std::vector<std::uint8_t> bitmap_pixels(HBITMAP bitmap, int side) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = side;
    format.bmiHeader.biHeight = -side;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    // Four bytes per pixel: a side of 16 gives 16 × 16 × 4 = 1024 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side * 4);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(side), pixels.data(), &format,
                               DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != side) pixels.clear();
    return pixels;
}

std::vector<std::uint8_t> icon_pixels(HICON icon, int side) {
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) return {};
    std::vector<std::uint8_t> pixels = bitmap_pixels(info.hbmColor, side);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return pixels;
}

}  // namespace vitrail::win32::tests
