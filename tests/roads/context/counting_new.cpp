/*
 * Global new and the plain deletes keep a relaxed count of live blocks: each allocation adds one,
 * and each non-null delete removes one.
 */
#include "tests/roads/context/counting_new.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> live{0};
}

long lumi::roads::live_blocks() noexcept { return live.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) {
    // A zero-size request asks malloc for one byte instead.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    live.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void operator delete(void* block) noexcept {
    if (block == nullptr) return;
    live.fetch_sub(1, std::memory_order_relaxed);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
