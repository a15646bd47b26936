/*
 * Fills the span from getrandom, looping because one call may return fewer bytes than asked or be
 * interrupted by a signal.
 */
#include <sys/random.h>

#include <cerrno>

#include "runtime/random.hpp"

namespace lumi::rt {

bool os_random_bytes(std::span<std::byte> out) noexcept {
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t got = getrandom(out.data() + done, out.size() - done, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace lumi::rt
