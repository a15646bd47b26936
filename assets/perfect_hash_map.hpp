#pragma once
// A read-only map laid out when the executable is built: a key is hashed once with
// SipHash-1-3 and one displacement pair picks the single entry that can hold it, so a lookup
// compares exactly one entry and never probes.

#include <cstdint>
#include <span>
#include <string_view>

namespace lumi::assets {

// One displacement pair: the entry of a key is (d1 * f1 + d2 + f2) mod n, in 32-bit arithmetic.
struct DisplacementPair {
    std::uint32_t d1 = 0;
    std::uint32_t d2 = 0;
};

// The three 32-bit words a key hashes to: g picks the pair, f1 and f2 enter the position.
struct KeyHashes {
    std::uint32_t g = 0;
    std::uint32_t f1 = 0;
    std::uint32_t f2 = 0;
    friend bool operator==(const KeyHashes&, const KeyHashes&) = default;
};

// Entry is a record with a `path` text that is its key (AssetEntry, PageHashEntry).
// Invariants of every map built by the generator: displacements are empty exactly when
// entries are; keys are unique; every entry is found at its own position by its key.
template <class Entry>
struct PerfectHashMap {
    std::span<const DisplacementPair> displacements;
    std::span<const Entry> entries;
    std::uint64_t hash_key = 0;  // second half of the SipHash key; the first half is zero
};

// SipHash-1-3 (128-bit output) of exactly the key's bytes under the key (0, hash_key):
// g = upper half of h1, f1 = lower half of h1, f2 = lower half of h2.
KeyHashes perfect_hash_of_key(std::string_view key, std::uint64_t hash_key) noexcept;

// The entry position that `hashes` select in a map of `pairs` displacement pairs and
// `entry_count` entries; both must be non-zero. The arithmetic wraps modulo 2^32 on purpose.
std::uint32_t perfect_hash_position(const KeyHashes& hashes,
                                    std::span<const DisplacementPair> pairs,
                                    std::uint32_t entry_count) noexcept;

// The entry whose path is exactly `key` (bytes compared as they are, no normalising), or
// nullptr. An empty map answers nullptr without hashing.
template <class Entry>
const Entry* find_perfect_hash_entry(const PerfectHashMap<Entry>& map,
                                     std::string_view key) noexcept {
    if (map.displacements.empty() || map.entries.empty()) return nullptr;
    const KeyHashes hashes = perfect_hash_of_key(key, map.hash_key);
    const std::uint32_t position = perfect_hash_position(
        hashes, map.displacements, static_cast<std::uint32_t>(map.entries.size()));
    const Entry& candidate = map.entries[position];
    return candidate.path == key ? &candidate : nullptr;
}

}  // namespace lumi::assets
