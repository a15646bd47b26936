/*
 * Finds where a key sits in a perfect hash map built with the executable. One 128-bit SipHash-1-3
 * digest is split into three 32-bit words, and one displacement pair combines two of them into a
 * position.
 */
#include "assets/perfect_hash_map.hpp"

#include "support/siphash/siphash.hpp"

namespace lumi::assets {

KeyHashes perfect_hash_of_key(std::string_view key, std::uint64_t hash_key) noexcept {
    const siphash::Hash128 hash =
        siphash::siphash13_128(siphash::Key{0, hash_key}, siphash::bytes_of(key));
    return KeyHashes{
        .g = static_cast<std::uint32_t>(hash.h1 >> 32),
        .f1 = static_cast<std::uint32_t>(hash.h1),
        .f2 = static_cast<std::uint32_t>(hash.h2),
    };
}

std::uint32_t perfect_hash_position(const KeyHashes& hashes,
                                    std::span<const DisplacementPair> pairs,
                                    std::uint32_t entry_count) noexcept {
    const auto pair_count = static_cast<std::uint32_t>(pairs.size());
    // g modulo the pair count picks the pair; a zero pair count would divide by zero, and
    // find_perfect_hash_entry returns early on an empty map so it never gets here.
    const DisplacementPair& pair = pairs[hashes.g % pair_count];
    // uint32_t arithmetic wraps modulo 2^32; the layout depends on exactly that.
    const std::uint32_t mixed = pair.d1 * hashes.f1 + pair.d2 + hashes.f2;
    return mixed % entry_count;
}

}  // namespace lumi::assets
