/*
 * Replaces the test binary's global operator new and delete so that each allocation made by the
 * calling thread bumps a thread-local counter, which allocations_on_this_thread reads.
 */
#include "tests/assets/allocation_counter.hpp"

#include <cstdlib>
#include <new>

namespace {
thread_local std::size_t allocation_count = 0;
}

namespace lumi::assets::testing {
std::size_t allocations_on_this_thread() noexcept { return allocation_count; }
}  // namespace lumi::assets::testing

// The test binary's own operator new: it only counts, then allocates as usual.
void* operator new(std::size_t size) {
    ++allocation_count;
    // A zero-byte request still takes one byte, so new never returns null; a failed malloc throws
    // bad_alloc.
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
// Array new forwards here, so each array allocation counts once.
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
