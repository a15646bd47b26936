#include "runtime/random.hpp"

#include <array>
#include <bit>
#include <cstring>
#include <optional>

#include "runtime/fatal.hpp"

namespace lumi::rt {

HashKeys next_hash_keys() {
    thread_local std::optional<HashKeys> source;
    if (!source) {
        std::array<std::byte, 16> seed{};
        // A fixed key would make every map's layout predictable: no keys, no map.
        if (!os_random_bytes(seed)) fail_with_message("failed to read the system's random source");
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
