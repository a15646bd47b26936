#pragma once
// A stand-in under the catalogue name "image", whose granted commands answer what the bridge's
// tests need: `size` a text of the length asked, `rgba` bytes, `new` what it was called with,
// `from_bytes` a throw.

#include <vector>

#include "shell/modules/registry.hpp"

namespace vitrail::tests {

// The built-in modules with the stand-in in the image module's place.
std::vector<modules::ModuleEntry> modules_with_stand_in_image();

}  // namespace vitrail::tests
