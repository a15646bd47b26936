#pragma once
// SipHash (Aumasson and Bernstein), keyed by two 64-bit words, in the 1-3 and 2-4 round
// variants with 64- and 128-bit output.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace lumi::siphash {

struct Key {
    std::uint64_t k0 = 0;
    std::uint64_t k1 = 0;
};

struct Hash128 {
    std::uint64_t h1 = 0;  // first output word
    std::uint64_t h2 = 0;  // second output word
    friend bool operator==(const Hash128&, const Hash128&) = default;
};

// c: SipRounds per message block; d: SipRounds in finalisation.
template <int c, int d>
std::uint64_t siphash64(Key key, std::span<const std::byte> message) noexcept;
template <int c, int d>
Hash128 siphash128(Key key, std::span<const std::byte> message) noexcept;

inline std::span<const std::byte> bytes_of(std::string_view text) noexcept {
    return std::as_bytes(std::span(text.data(), text.size()));
}

inline std::uint64_t siphash13_64(Key key, std::span<const std::byte> m) noexcept {
    return siphash64<1, 3>(key, m);
}
inline Hash128 siphash13_128(Key key, std::span<const std::byte> m) noexcept {
    return siphash128<1, 3>(key, m);
}
inline std::uint64_t siphash24_64(Key key, std::span<const std::byte> m) noexcept {
    return siphash64<2, 4>(key, m);
}
inline Hash128 siphash24_128(Key key, std::span<const std::byte> m) noexcept {
    return siphash128<2, 4>(key, m);
}

}  // namespace lumi::siphash
