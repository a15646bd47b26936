#pragma once
// Accelerators as GDK key values and modifier masks.

#include <gdk/gdk.h>

#include "shell/modules/host/menus.hpp"

namespace vitrail::gtk {

struct GdkAccelerator {
    guint key = 0;  // 0 where the key has no GDK key value
    GdkModifierType modifiers = GdkModifierType(0);
};

GdkAccelerator gdk_accelerator(const host::Accelerator& accelerator);

}  // namespace vitrail::gtk
