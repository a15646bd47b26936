#pragma once
// Image decoding over GdkPixbuf, limited to the three formats the shell takes (PNG, JPEG, ICO),
// each by its own loader: bytes that are none of them never reach another of GdkPixbuf's loaders.

#include "shell/modules/host/images.hpp"

namespace vitrail::gtk {

class GtkImages final : public host::Images {
public:
    std::expected<host::Image, std::string> decode(std::span<const std::uint8_t> bytes) override;
    std::expected<host::Image, std::string> decode_file(std::string_view path) override;
};

}  // namespace vitrail::gtk
