#pragma once
// The benchmark's replacements of the global allocation functions count every allocation, so a
// benchmark can report how many blocks one call asks for.

#include <cstddef>

namespace bench {

std::size_t allocation_count() noexcept;

}  // namespace bench
