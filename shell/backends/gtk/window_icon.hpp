#pragma once
// The windows' icon, made from the context's RGBA pixels, so that the window shows exactly the
// picture the context holds.

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "context/application_context.hpp"
#include "shell/backends/gtk/gobject_ref.hpp"

namespace vitrail::gtk {

// A pixbuf with its own copy of the pixels; null when they do not fill the image.
ObjectRef<GdkPixbuf> pixbuf_of(const lumi::context::IconImage& image);

}  // namespace vitrail::gtk
