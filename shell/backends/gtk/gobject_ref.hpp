#pragma once
// Owners of GLib references (the rule is in shell/README.md, "GLib references"): ObjectRef for a
// GObject, with adopt() for a "transfer full" result and share() for a borrowed one; GCharPtr for
// a string that GLib allocated, BytesRef for a GBytes. Local values of GLib's boxed types and
// errors use g_autoptr, whose clean-ups the libraries define.

#include <glib-object.h>

#include <memory>

namespace vitrail::gtk {

struct ObjectUnref {
    void operator()(gpointer object) const noexcept { g_object_unref(object); }
};

template <class T>
using ObjectRef = std::unique_ptr<T, ObjectUnref>;

// Takes over a reference the caller already holds (a "transfer full" result, or a floating one
// that g_object_ref_sink has made ours).
template <class T>
ObjectRef<T> adopt(T* object) noexcept {
    return ObjectRef<T>(object);
}

// Adds a reference of our own to an object someone else holds.
template <class T>
ObjectRef<T> share(T* object) noexcept {
    return ObjectRef<T>(static_cast<T*>(g_object_ref(object)));
}

struct GFree {
    void operator()(gpointer memory) const noexcept { g_free(memory); }
};

using GCharPtr = std::unique_ptr<gchar, GFree>;

struct BytesUnref {
    void operator()(GBytes* bytes) const noexcept { g_bytes_unref(bytes); }
};

using BytesRef = std::unique_ptr<GBytes, BytesUnref>;

}  // namespace vitrail::gtk
