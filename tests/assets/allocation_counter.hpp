#pragma once
// Counts the allocations that the calling thread makes through operator new, so that a test
// can show that a call allocates nothing.

#include <cstddef>

namespace lumi::assets::testing {

std::size_t allocations_on_this_thread() noexcept;

}  // namespace lumi::assets::testing
