#include "shell/bridge/invoke_key.hpp"

#include <cstddef>
#include <span>

#include "runtime/random.hpp"
#include "shell/bridge/hex.hpp"

namespace vitrail::bridge {

std::expected<InvokeKey, std::string> InvokeKey::generate() {
    Bytes bytes{};
    if (!lumi::rt::os_random_bytes(std::as_writable_bytes(std::span(bytes)))) {
        return std::unexpected(
            "the operating system's random source cannot be read for the bridge's invoke key");
    }
    return InvokeKey(bytes);
}

InvokeKey::InvokeKey(const Bytes& bytes) : text_(hex_text(bytes)) {}

bool InvokeKey::matches(std::string_view sent) const noexcept {
    if (sent.size() != text_.size()) return false;
    // Every byte is compared; the differences are gathered so that no early exit tells a caller
    // how long a prefix it guessed right.
    unsigned difference = 0;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        difference |= static_cast<unsigned char>(sent[i]) ^ static_cast<unsigned char>(text_[i]);
    }
    return difference == 0;
}

}  // namespace vitrail::bridge
