#pragma once
// The shell's RGBA images as GdkPixbufs and back.

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <span>

#include "shell/backends/gtk/gobject_ref.hpp"
#include "shell/modules/host/images.hpp"

namespace vitrail::gtk {

// A pixbuf of its own with a copy of straight RGBA pixels, four bytes a pixel and rows without
// padding; null when the pixels do not fill a width by height image, or there are none.
ObjectRef<GdkPixbuf> pixbuf_of_rgba(std::span<const std::uint8_t> rgba, std::uint32_t width,
                                    std::uint32_t height);

// The same for one of the shell's images.
ObjectRef<GdkPixbuf> pixbuf_from_image(const host::Image& image);

// The pixels of an 8-bit RGB or RGBA pixbuf, without row padding; an opaque one gets alpha 255.
host::Image image_from_pixbuf(GdkPixbuf* pixbuf);

}  // namespace vitrail::gtk
