// Decodes arbitrary bytes as the image module's from_bytes does. Every image answered must hold
// exactly its pixels and no more than the shell takes; every refusal must be one of the decoders'
// own texts, which quote nothing of the input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "shell/backends/gtk/host/gtk_images.hpp"
#include "shell/modules/image/encoded_image.hpp"

namespace {

using namespace vitrail;

bool known_error(const std::string& error, std::span<const std::uint8_t> bytes) {
    if (error == modules::image_errors::unknown_format(modules::ImageSource::bytes)) return true;
    const std::optional<modules::ImageFormat> format = modules::format_of(bytes);
    if (!format) return false;
    return error == modules::image_errors::undecodable(*format) ||
           error == modules::image_errors::no_decoder(*format) ||
           (error.starts_with("the image is ") &&
            error.ends_with(" pixels; the shell takes at most 67108864 pixels"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static gtk::GtkImages images;
    const std::span<const std::uint8_t> bytes(data, size);
    auto image = images.decode(bytes);
    if (!image) {
        if (!known_error(image.error(), bytes)) std::abort();
        return 0;
    }
    if (modules::exceeds_pixel_limit(image->width, image->height)) std::abort();
    if (image->rgba.size() != std::size_t{image->width} * image->height * 4) std::abort();
    return 0;
}
