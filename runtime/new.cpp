// The global operator new family. A failed allocation never unwinds: it is the allocation-failure
// stop, which reports the size asked for and ends the process. The nothrow forms keep their
// promise and give back a null pointer. Over-aligned blocks keep the address malloc gave just
// before the block, so that one free serves every form.

#include <cstdint>
#include <cstdlib>
#include <new>

#include "runtime/fatal.hpp"

namespace {

// Retries malloc while a new-handler is installed, calling it after each failure so it can free
// memory, install another handler or end the process; with no handler left the result is null,
// which callers either turn into the stop or pass on.
void* allocate_plain(std::size_t size) noexcept {
    for (;;) {
        // A zero-size request asks for one byte, so a null from malloc always means failure and
        // each call yields a distinct block.
        if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) return nullptr;
        handler();
    }
}

void* allocate_aligned(std::size_t size, std::size_t align) noexcept {
    // Alignments that malloc already meets take the plain path, so those blocks can go straight to
    // free.
    if (align <= alignof(std::max_align_t)) return allocate_plain(size);
    // Room to slide forward by up to align - 1 bytes, plus one word before the block for malloc's
    // address; with align 64 and 8-byte pointers that is 72 extra bytes.
    const std::size_t extra = align + sizeof(void*);
    // Rejects sizes whose padded total would wrap around.
    if (size > SIZE_MAX - extra) return nullptr;
    void* raw = allocate_plain(size + extra);
    if (raw == nullptr) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*);
    // Rounds up to the next multiple of align, which must be a power of two: raw 0x1008 gives
    // start 0x1010 and aligned 0x1040, with raw stored at 0x1038.
    const std::uintptr_t aligned = (start + align - 1) & ~(static_cast<std::uintptr_t>(align) - 1);
    reinterpret_cast<void**>(aligned)[-1] = raw;
    return reinterpret_cast<void*>(aligned);
}

void release_aligned(void* block, std::size_t align) noexcept {
    if (block == nullptr) return;
    if (align <= alignof(std::max_align_t)) {
        std::free(block);
        return;
    }
    // Frees the malloc address kept in the word before the block; align must be the value the
    // block was allocated with.
    std::free(static_cast<void**>(block)[-1]);
}

void* allocate_or_stop(std::size_t size, std::size_t align) noexcept {
    void* block = allocate_aligned(size, align);
    if (block == nullptr) lumi::rt::allocation_failure(align, size);
    return block;
}

constexpr std::size_t plain_align = alignof(std::max_align_t);

}  // namespace

void* operator new(std::size_t size) { return allocate_or_stop(size, plain_align); }
void* operator new[](std::size_t size) { return allocate_or_stop(size, plain_align); }
void* operator new(std::size_t size, std::align_val_t align) {
    return allocate_or_stop(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocate_or_stop(size, static_cast<std::size_t>(align));
}
// The nothrow forms skip the stop and hand allocate_plain's null straight to the caller.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate_plain(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate_plain(size);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return allocate_aligned(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return allocate_aligned(size, static_cast<std::size_t>(align));
}

// Plain blocks come straight from malloc, so free releases them; the size and nothrow tags are
// ignored.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t align) noexcept {
    release_aligned(block, static_cast<std::size_t>(align));
}
void operator delete[](void* block, std::align_val_t align) noexcept {
    release_aligned(block, static_cast<std::size_t>(align));
}
void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
    release_aligned(block, static_cast<std::size_t>(align));
}
void operator delete[](void* block, std::size_t, std::align_val_t align) noexcept {
    release_aligned(block, static_cast<std::size_t>(align));
}
void operator delete(void* block, std::align_val_t align, const std::nothrow_t&) noexcept {
    release_aligned(block, static_cast<std::size_t>(align));
}
void operator delete[](void* block, std::align_val_t align, const std::nothrow_t&) noexcept {
    release_aligned(block, static_cast<std::size_t>(align));
}
