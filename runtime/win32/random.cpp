#include <windows.h>

#include <bcrypt.h>

#include "runtime/random.hpp"

namespace lumi::rt {

bool os_random_bytes(std::span<std::byte> out) noexcept {
    // The system-preferred generator needs no algorithm handle.
    return BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(out.data()),
                           static_cast<ULONG>(out.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG) == 0;
}

}  // namespace lumi::rt
