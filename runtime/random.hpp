#pragma once
// The operating system's random source, and the per-thread random hash-key source of the
// randomly keyed hash maps.

#include <cstddef>
#include <cstdint>
#include <span>

namespace lumi::rt {

struct HashKeys {
    std::uint64_t k0 = 0;
    std::uint64_t k1 = 0;
};

// Fills `out` from the operating system's random source (getrandom, BCryptGenRandom).
// Returns false when the source cannot be read.
bool os_random_bytes(std::span<std::byte> out) noexcept;

// The calling thread's source: the first call on a thread draws 16 bytes from the operating
// system; every call returns the current keys and then advances k0 by one, so each map gets keys
// of its own. A source that cannot be read is a fatal stop, never a fixed key.
HashKeys next_hash_keys();

}  // namespace lumi::rt
