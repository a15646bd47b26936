/*
 * Converts between host::Image, rows of 8-bit RGBA with no padding, and GdkPixbuf. A pixbuf made
 * from an image copies its bytes. An image made from a pixbuf is copied row by row, and opaque
 * alpha is added where the pixbuf has none.
 */
#include "shell/backends/gtk/host/pixbuf.hpp"

#include <algorithm>
#include <cstring>

namespace vitrail::gtk {

ObjectRef<GdkPixbuf> pixbuf_of_rgba(std::span<const std::uint8_t> rgba, std::uint32_t width,
                                    std::uint32_t height) {
    // GDK takes its sides and row length as int.
    if (width == 0 || height == 0 || width > G_MAXINT / 4 || height > G_MAXINT) return nullptr;
    const std::size_t row = std::size_t{width} * 4;
    // With rows unpadded, a 3×2 image needs 3·4·2 = 24 bytes; any other size gives null.
    if (rgba.size() != row * height) return nullptr;
    // GBytes gets its own copy, so the pixbuf does not depend on `rgba` staying alive.
    const BytesRef bytes(g_bytes_new(rgba.data(), rgba.size()));
    return adopt(gdk_pixbuf_new_from_bytes(bytes.get(), GDK_COLORSPACE_RGB, TRUE, 8,
                                           static_cast<int>(width), static_cast<int>(height),
                                           static_cast<int>(row)));
}

ObjectRef<GdkPixbuf> pixbuf_from_image(const host::Image& image) {
    return pixbuf_of_rgba(image.rgba, image.width, image.height);
}

host::Image image_from_pixbuf(GdkPixbuf* pixbuf) {
    const auto width = static_cast<std::uint32_t>(gdk_pixbuf_get_width(pixbuf));
    const auto height = static_cast<std::uint32_t>(gdk_pixbuf_get_height(pixbuf));
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    // Rows may be padded past width × channels, so each one is read at its own stride offset.
    const auto stride = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(pixbuf));
    const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
    host::Image image{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
    for (std::size_t y = 0; y < height; ++y) {
        const guint8* row = pixels + y * stride;
        std::uint8_t* out = image.rgba.data() + y * width * 4;
        // Four channels are copied straight; three-channel pixels gain an alpha of 255.
        if (channels == 4) {
            std::memcpy(out, row, std::size_t{width} * 4);
            continue;
        }
        for (std::size_t x = 0; x < width; ++x) {
            std::copy_n(row + x * 3, 3, out + x * 4);
            out[x * 4 + 3] = 255;
        }
    }
    return image;
}

}  // namespace vitrail::gtk
