#pragma once
// An owned reference to a GObject, released with g_object_unref.

#include <glib-object.h>

#include <memory>

namespace vitrail::gtk {

struct ObjectUnref {
    void operator()(gpointer object) const noexcept { g_object_unref(object); }
};

template <class T>
using ObjectRef = std::unique_ptr<T, ObjectUnref>;

// Takes over a reference the caller already holds (a "transfer full" result).
template <class T>
ObjectRef<T> adopt(T* object) noexcept {
    return ObjectRef<T>(object);
}

// Adds a reference of our own to an object someone else holds.
template <class T>
ObjectRef<T> share(T* object) noexcept {
    return ObjectRef<T>(static_cast<T*>(g_object_ref(object)));
}

}  // namespace vitrail::gtk
