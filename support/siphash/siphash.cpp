/*
 * Computes SipHash with c compression rounds and d finalisation rounds, giving a 64-bit or 128-bit
 * result. absorb derives the four state words from the key and mixes in each 8-byte little-endian
 * block with c rounds. It ends with one block carrying the leftover bytes and the low byte of the
 * length. siphash64 and siphash128 then mark v2 and run d rounds; the 128-bit form also marks v1
 * and runs d more rounds for its second word.
 */
#include "support/siphash/siphash.hpp"

#include <bit>

namespace lumi::siphash {
namespace {

struct State {
    std::uint64_t v0, v1, v2, v3;

    void round() noexcept {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }
    void rounds(int n) noexcept {
        for (int i = 0; i < n; ++i) round();
    }
    std::uint64_t fold() const noexcept { return v0 ^ v1 ^ v2 ^ v3; }
};

std::uint64_t load_le64(const std::byte* p) noexcept {
    std::uint64_t word = 0;
    // Little-endian whatever the host order: bytes 01 02 ... 08 give 0x0807060504030201.
    for (int i = 7; i >= 0; --i) word = (word << 8) | std::to_integer<std::uint64_t>(p[i]);
    return word;
}

// Initialisation and compression of every block, the last one carrying the length byte.
// wide: the 128-bit output mode, which marks v1 with 0xee at set-up.
template <int c>
State absorb(Key key, std::span<const std::byte> m, bool wide) noexcept {
    State s{key.k0 ^ 0x736f6d6570736575ULL, key.k1 ^ 0x646f72616e646f6dULL,
            key.k0 ^ 0x6c7967656e657261ULL, key.k1 ^ 0x7465646279746573ULL};
    if (wide) s.v1 ^= 0xee;
    const std::size_t full = m.size() & ~std::size_t{7};
    for (std::size_t i = 0; i < full; i += 8) {
        const std::uint64_t block = load_le64(m.data() + i);
        s.v3 ^= block;
        s.rounds(c);
        s.v0 ^= block;
    }
    // A 13-byte message has full = 8, so the last block is 13 << 56 with the five remaining bytes
    // in its low bytes. An empty message still compresses one block, holding only its length 0.
    std::uint64_t last = static_cast<std::uint64_t>(m.size() & 0xff) << 56;
    for (std::size_t i = full; i < m.size(); ++i)
        last |= std::to_integer<std::uint64_t>(m[i]) << (8 * (i - full));
    s.v3 ^= last;
    s.rounds(c);
    s.v0 ^= last;
    return s;
}

}  // namespace

template <int c, int d>
std::uint64_t siphash64(Key key, std::span<const std::byte> message) noexcept {
    State s = absorb<c>(key, message, false);
    s.v2 ^= 0xff;
    s.rounds(d);
    return s.fold();
}

template <int c, int d>
Hash128 siphash128(Key key, std::span<const std::byte> message) noexcept {
    State s = absorb<c>(key, message, true);
    s.v2 ^= 0xee;
    s.rounds(d);
    const std::uint64_t h1 = s.fold();
    s.v1 ^= 0xdd;
    s.rounds(d);
    return {h1, s.fold()};
}

// The templates are defined only in this file, so these four round pairs are the only ones that
// link.
template std::uint64_t siphash64<1, 3>(Key, std::span<const std::byte>) noexcept;
template std::uint64_t siphash64<2, 4>(Key, std::span<const std::byte>) noexcept;
template Hash128 siphash128<1, 3>(Key, std::span<const std::byte>) noexcept;
template Hash128 siphash128<2, 4>(Key, std::span<const std::byte>) noexcept;

}  // namespace lumi::siphash
