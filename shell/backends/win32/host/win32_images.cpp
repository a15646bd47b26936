#include "shell/backends/win32/host/win32_images.hpp"

#include "shell/backends/win32/host/declared_size.hpp"
#include "shell/backends/win32/host/image_file.hpp"
#include "shell/backends/win32/host/wic_decoder.hpp"
#include "shell/main_thread.hpp"
#include "shell/modules/image/icon_entry.hpp"
#include "shell/modules/image/whole_image.hpp"

namespace vitrail::win32 {
namespace {

using modules::ImageFormat;
namespace image_errors = modules::image_errors;

// A size too large is refused before the decoder sees the bytes, so it never makes room for it.
std::expected<void, std::string> size_allowed(ImageFormat format, ImageFormat stated_by,
                                              std::span<const std::uint8_t> bytes) {
    const std::optional<DeclaredSize> size = declared_size(stated_by, bytes);
    if (!size) return std::unexpected(image_errors::undecodable(format));
    if (modules::exceeds_pixel_limit(size->width, size->height))
        return std::unexpected(image_errors::too_many_pixels(size->width, size->height));
    return {};
}

// The frame to decode: the first, or an icon's chosen entry.
std::expected<std::uint32_t, std::string> frame_of(ImageFormat format,
                                                   std::span<const std::uint8_t> bytes) {
    if (format != ImageFormat::ico) {
        if (auto allowed = size_allowed(format, format, bytes); !allowed)
            return std::unexpected(allowed.error());
        return 0;
    }
    const std::optional<modules::IconEntry> entry = modules::icon_entry(bytes);
    if (!entry) return std::unexpected(image_errors::undecodable(format));
    // A bitmap entry is at most 256 by 256; a PNG entry states a size of its own.
    if (entry->png) {
        if (auto allowed = size_allowed(format, ImageFormat::png, bytes.subspan(entry->offset));
            !allowed)
            return std::unexpected(allowed.error());
    }
    return entry->index;
}

std::expected<host::Image, std::string> decode_bytes(std::span<const std::uint8_t> bytes,
                                                     modules::ImageSource source) {
    const auto format = modules::format_of_whole_image(bytes, source);
    if (!format) return std::unexpected(format.error());
    const auto frame = frame_of(*format, bytes);
    if (!frame) return std::unexpected(frame.error());
    auto image = wic_decode(*format, bytes, *frame);
    if (image) return *std::move(image);
    // The decoder's own reasons are not passed on: they can quote pieces of the image.
    switch (image.error().failure) {
        case WicFailure::no_decoder:
            return std::unexpected(image_errors::no_decoder(*format));
        case WicFailure::too_large:
            return std::unexpected(
                image_errors::too_many_pixels(image.error().width, image.error().height));
        case WicFailure::undecodable:
            break;
    }
    return std::unexpected(image_errors::undecodable(*format));
}

}  // namespace

std::expected<host::Image, std::string> Win32Images::decode(std::span<const std::uint8_t> bytes) {
    expect_main_thread();
    return decode_bytes(bytes, modules::ImageSource::bytes);
}

std::expected<host::Image, std::string> Win32Images::decode_file(std::string_view path) {
    expect_main_thread();
    if (auto problem = modules::path_problem(path))
        return std::unexpected(modules::file_problem_text(*problem));
    auto bytes = read_image_file(path);
    if (!bytes) return std::unexpected(modules::file_problem_text(bytes.error()));
    return decode_bytes(*bytes, modules::ImageSource::file);
}

}  // namespace vitrail::win32
