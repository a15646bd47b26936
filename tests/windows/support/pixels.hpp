#pragma once
// Pictures of the system read back as pixels, for the tests to hold against what they expect.

#include <windows.h>

#include <cstdint>
#include <vector>

namespace vitrail::win32::tests {

// The pixels of a square bitmap as 32-bit blue, green, red and alpha rows from the top; empty
// when it cannot be read.
std::vector<std::uint8_t> bitmap_pixels(HBITMAP bitmap, int side);

// The colour bitmap of a square icon so; empty for none.
std::vector<std::uint8_t> icon_pixels(HICON icon, int side);

}  // namespace vitrail::win32::tests
