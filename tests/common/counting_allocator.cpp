// Kept in a file of its own so that no caller sees the replacements inlined.
#include "tests/common/counting_allocator.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The per-thread count lets a test see only its own calls; live is shared by the whole process,
// and relaxed order is enough because only the total is read.
thread_local std::size_t thread_allocations = 0;
std::atomic<long> live{0};

}  // namespace

std::size_t lumi::tests::allocations_on_this_thread() noexcept { return thread_allocations; }

long lumi::tests::live_blocks() noexcept { return live.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) {
    ++thread_allocations;
    // malloc may return null for a zero size, so one byte is requested instead, keeping such a
    // request from being taken for a failure.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    live.fetch_add(1, std::memory_order_relaxed);
    return block;
}
// The array and sized forms all forward to the single counted pair, so the count includes every
// allocation and release.
void* operator new[](std::size_t size) { return operator new(size); }

void operator delete(void* block) noexcept {
    // A null pointer returns before the decrement, so deleting null leaves the live count
    // unchanged.
    if (block == nullptr) return;
    live.fetch_sub(1, std::memory_order_relaxed);
    std::free(block);
}
void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
void operator delete[](void* block, std::size_t) noexcept { operator delete(block); }
