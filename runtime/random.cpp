#include "runtime/random.hpp"

#include <array>
#include <bit>
#include <cstring>
#include <optional>

namespace lumi::rt {

HashKeys next_hash_keys() {
    thread_local std::optional<HashKeys> source;
    if (!source) {
        std::array<std::byte, 16> seed{};
        if (!os_random_bytes(seed)) {
            // TODO(runtime): fatal stop once the failure report exists.
            __builtin_trap();
        }
        HashKeys keys;
        std::memcpy(&keys.k0, seed.data(), 8);
        std::memcpy(&keys.k1, seed.data() + 8, 8);
        source = keys;
    }
    const HashKeys current = *source;
    source->k0 += 1;
    return current;
}

}  // namespace lumi::rt
