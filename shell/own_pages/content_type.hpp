#pragma once
// The content type of a page the shell serves from its asset source.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vitrail {

// From the key's extension where it names a known type, else from the first bytes; text types
// carry "; charset=utf-8". Unknown binary data is "application/octet-stream".
std::string content_type_of(std::string_view key, std::span<const std::uint8_t> bytes);

}  // namespace vitrail
