#pragma once
// Ownership of GObject references and GErrors as values that release themselves.

#include <glib-object.h>

#include <memory>

namespace vitrail::gtk {

struct GObjectUnref {
    void operator()(gpointer object) const noexcept { g_object_unref(object); }
};

// One reference to a GObject; the reference is given up when the pointer goes.
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GErrorFree {
    void operator()(GError* error) const noexcept { g_error_free(error); }
};

using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct GFree {
    void operator()(gpointer memory) const noexcept { g_free(memory); }
};

using GCharPtr = std::unique_ptr<gchar, GFree>;

}  // namespace vitrail::gtk
