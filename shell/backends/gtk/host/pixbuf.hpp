#pragma once
// The shell's RGBA images as GdkPixbufs and back.

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "shell/backends/gtk/gobject_ref.hpp"
#include "shell/modules/host/images.hpp"

namespace vitrail::gtk {

// A pixbuf of its own with a copy of the pixels.
ObjectRef<GdkPixbuf> pixbuf_from_image(const host::Image& image);

// The pixels of an 8-bit RGB or RGBA pixbuf, without row padding; an opaque one gets alpha 255.
host::Image image_from_pixbuf(GdkPixbuf* pixbuf);

}  // namespace vitrail::gtk
