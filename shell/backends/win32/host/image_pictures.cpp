/*
 * Turns host images into GDI bitmaps and icons. square_bitmap validates the image; square_pixels
 * averages it into a BGRA square laid out by fit; bgra_bitmap copies those bytes into a DIB
 * section. icon_of pairs a colour bitmap with a blank mask to make an icon. Pixels of the square
 * outside the fitted area stay zero, which is fully transparent.
 */
#include "shell/backends/win32/host/image_pictures.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vitrail::win32 {
namespace {

// Where a square picture's pixels come from: the image fitted into it.
struct Fit {
    int width;
    int height;
    int left;
    int top;
};

// Each side is scaled by side/longer and rounded to the nearest pixel, with at least 1 so a thin
// image keeps a row. Example: 300x150 into 16 gives width (4800+150)/300 = 16 and height
// (2400+150)/300 = 8, so left is 0 and top is 4.
Fit fit(const host::Image& image, int side) {
    const auto longer = std::max(image.width, image.height);
    const auto scaled = [&](std::uint32_t length) {
        return std::max(1, static_cast<int>((std::uint64_t{length} * side + longer / 2) / longer));
    };
    const int width = scaled(image.width);
    const int height = scaled(image.height);
    return {width, height, (side - width) / 2, (side - height) / 2};
}

// Blue, green, red and alpha of each pixel of the square: the mean of the image's pixels that
// the square's pixel covers, weighted by their alpha so that the colour of transparent pixels
// does not bleed into their neighbours.
std::vector<std::uint8_t> square_pixels(const host::Image& image, int side, Alpha alpha) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(side) * side * 4, 0);
    const Fit into = fit(image, side);
    // Destination index at covers source pixels [length*at/count, length*(at+1)/count), widened to
    // one pixel when enlarging. Example: length 4, count 16, at 5 gives [1,1), which becomes
    // [1,2).
    const auto span = [](int at, int count, std::uint32_t length) {
        const auto first = static_cast<std::uint32_t>(std::uint64_t{length} * at / count);
        const auto last = static_cast<std::uint32_t>(std::uint64_t{length} * (at + 1) / count);
        return std::pair{first, std::max(last, first + 1)};
    };
    for (int y = 0; y < into.height; ++y) {
        const auto [top, bottom] = span(y, into.height, image.height);
        for (int x = 0; x < into.width; ++x) {
            const auto [left, right] = span(x, into.width, image.width);
            std::uint64_t weighted[3] = {};
            std::uint64_t alpha_sum = 0;
            for (std::uint32_t row = top; row < bottom; ++row) {
                for (std::uint32_t column = left; column < right; ++column) {
                    const std::uint8_t* rgba =
                        &image.rgba[(std::size_t{row} * image.width + column) * 4];
                    for (int channel = 0; channel < 3; ++channel)
                        weighted[channel] += std::uint64_t{rgba[channel]} * rgba[3];
                    alpha_sum += rgba[3];
                }
            }
            const std::uint64_t count = std::uint64_t{bottom - top} * (right - left);
            std::uint8_t* bgra =
                &out[(static_cast<std::size_t>(y + into.top) * side + x + into.left) * 4];
            for (int channel = 0; channel < 3; ++channel) {
                // Premultiplied is the mean of colour*alpha/255, and straight is the
                // alpha-weighted mean, black where every covered pixel is transparent. Example:
                // opaque red beside a transparent pixel gives red 65025/510 = 127 premultiplied,
                // 65025/255 = 255 straight, and alpha 255/2 = 127.
                const std::uint64_t value = alpha == Alpha::premultiplied
                                                ? weighted[channel] / (255 * count)
                                                : (alpha_sum ? weighted[channel] / alpha_sum : 0);
                // The source is RGBA and the destination BGRA, so channel 0 (red) goes to byte 2.
                bgra[2 - channel] = static_cast<std::uint8_t>(value);
            }
            // Alpha is the plain mean over the covered pixels, never the weighted one.
            bgra[3] = static_cast<std::uint8_t>(alpha_sum / count);
        }
    }
    return out;
}

}  // namespace

OwnedBitmap bgra_bitmap(int width, int height, std::span<const std::uint8_t> bgra) {
    if (width <= 0 || height <= 0 ||
        bgra.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return nullptr;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;  // rows from the top
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    OwnedBitmap bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (bitmap == nullptr) return nullptr;
    // The size check above guarantees that bgra exactly fills the section's bits.
    std::ranges::copy(bgra, static_cast<std::uint8_t*>(bits));
    return bitmap;
}

OwnedIcon icon_of(const OwnedBitmap& colour, int width, int height) {
    // The alpha channel decides transparency; the mask only has to exist.
    OwnedBitmap mask(CreateBitmap(width, height, 1, 1, nullptr));
    if (colour == nullptr || mask == nullptr) return nullptr;
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask.get();
    info.hbmColor = colour.get();
    return OwnedIcon(CreateIconIndirect(&info));
}

OwnedBitmap square_bitmap(const host::Image& image, int side, Alpha alpha) {
    // A zero side would divide by zero in fit, and a short rgba buffer would be read past its end,
    // so both are refused here.
    if (image.width == 0 || image.height == 0 || side <= 0 ||
        image.rgba.size() != std::size_t{image.width} * image.height * 4)
        return nullptr;
    return bgra_bitmap(side, side, square_pixels(image, side, alpha));
}

OwnedIcon square_icon(const host::Image& image, int side) {
    // The temporary bitmap is freed once icon_of has returned, as the icon holds its own copy.
    return icon_of(square_bitmap(image, side, Alpha::straight), side, side);
}

}  // namespace vitrail::win32
