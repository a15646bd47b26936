#include "shell/backends/gtk/host/pixbuf.hpp"

#include <algorithm>
#include <cstring>

namespace vitrail::gtk {

ObjectRef<GdkPixbuf> pixbuf_from_image(const host::Image& image) {
    GBytes* bytes = g_bytes_new(image.rgba.data(), image.rgba.size());
    ObjectRef<GdkPixbuf> pixbuf(gdk_pixbuf_new_from_bytes(
        bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(image.width),
        static_cast<int>(image.height), static_cast<int>(image.width * 4)));
    g_bytes_unref(bytes);
    return pixbuf;
}

host::Image image_from_pixbuf(GdkPixbuf* pixbuf) {
    const auto width = static_cast<std::uint32_t>(gdk_pixbuf_get_width(pixbuf));
    const auto height = static_cast<std::uint32_t>(gdk_pixbuf_get_height(pixbuf));
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const auto stride = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(pixbuf));
    const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
    host::Image image{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
    for (std::size_t y = 0; y < height; ++y) {
        const guint8* row = pixels + y * stride;
        std::uint8_t* out = image.rgba.data() + y * width * 4;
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
