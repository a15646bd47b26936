#pragma once
// This executable's global allocation functions count every block they hand out, so that a
// benchmark can report how many separate blocks a construction is made of.

#include <cstddef>

namespace lumi::bench {

std::size_t allocations_so_far();

}  // namespace lumi::bench
