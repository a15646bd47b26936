/*
 * Turns the context's RGBA icon pixels into a GdkPixbuf with four bytes per pixel and no row
 * padding.
 */
#include "shell/backends/gtk/window_icon.hpp"

namespace vitrail::gtk {

ObjectRef<GdkPixbuf> pixbuf_of(const lumi::context::IconImage& image) {
    const std::size_t row = std::size_t{image.width} * 4;
    const auto pixels = image.pixels();
    // A 16×16 image needs exactly 1024 bytes; any other size, a zero side, or a row too wide for
    // int gives null.
    if (image.width == 0 || image.height == 0 || image.width > G_MAXINT / 4 ||
        image.height > G_MAXINT || pixels.size() != row * image.height) {
        return nullptr;
    }
    GBytes* bytes = g_bytes_new(pixels.data(), pixels.size());
    auto pixbuf = adopt(
        gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(image.width),
                                  static_cast<int>(image.height), static_cast<int>(row)));
    // The pixbuf keeps its own reference to the bytes.
    g_bytes_unref(bytes);
    return pixbuf;
}

}  // namespace vitrail::gtk
