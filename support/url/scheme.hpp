#pragma once
// Special schemes and their default ports.
// https://url.spec.whatwg.org/#special-scheme

#include <cstdint>
#include <optional>
#include <string_view>

namespace lumi::url {

// "ftp", "file", "http", "https", "ws", "wss" (scheme already lowercase).
bool is_special_scheme(std::string_view scheme) noexcept;

// https://url.spec.whatwg.org/#default-port: null for "file" and every non-special scheme.
std::optional<std::uint16_t> default_port(std::string_view scheme) noexcept;

}  // namespace lumi::url
