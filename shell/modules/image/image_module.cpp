/*
 * Serves the image commands. Each handler reads its arguments and then either builds or decodes a
 * host::Image and stores it with held, or reads back an image already stored. Every image belongs
 * to the calling web view, so rid lookups find only that view's images. Decoding needs the
 * optional images facet; making an image from raw pixels and reading one back do not.
 */
#include "shell/modules/image/image_module.hpp"

#include <limits>

#include "context/catalogue/modules/image.hpp"
#include "shell/modules/arguments.hpp"
#include "shell/modules/geometry_json.hpp"
#include "shell/modules/host/facets.hpp"
#include "shell/modules/host/images.hpp"
#include "shell/modules/message.hpp"
#include "shell/modules/table_module.hpp"

namespace vitrail::modules {
namespace {

// Moves the image into shared ownership under the caller's web view and answers with the resource
// id as JSON.
Answer held(const Call& call, host::Image image) {
    return nlohmann::json(call.resources.add(call.caller.webview_label, ResourceKind::image,
                                             std::make_shared<host::Image>(std::move(image))));
}

Answer new_image(host::Facets&, const Call& call) {
    ArgumentReader in(call.args);
    // Each side lies in 1 to 2^32−1, so their product fits in 64 bits and the narrowing casts
    // below keep the value.
    constexpr std::uint64_t side = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t width = in.whole_number("width", 1, side);
    std::uint64_t height = in.whole_number("height", 1, side);
    if (in.error()) return in.failure();
    // The pixel limit is checked before the byte count, so an oversized image gets this message
    // rather than a length mismatch.
    if (width * height > host::max_image_pixels)
        return std::unexpected(message("an image holds at most ", host::max_image_pixels,
                                       " pixels; ", width, " × ", height, " is more"));
    // Four bytes per pixel: a 2 × 3 image must arrive with exactly 24 body bytes, no more and no
    // fewer.
    if (call.body.size() != width * height * 4)
        return std::unexpected(message("a ", width, " × ", height, " image needs ",
                                       width * height * 4, " bytes of RGBA, and the call sent ",
                                       call.body.size()));
    return held(call, host::Image{static_cast<std::uint32_t>(width),
                                  static_cast<std::uint32_t>(height),
                                  {call.body.begin(), call.body.end()}});
}

Answer decoded(const Call& call, std::expected<host::Image, std::string> image) {
    if (!image) return std::unexpected(std::move(image.error()));
    return held(call, *std::move(image));
}

Answer from_bytes(host::Facets& host, const Call& call) {
    if (host.images == nullptr) return missing_facet("image decoder");
    // The decoder is never called with no bytes; an empty body gets this message instead.
    if (call.body.empty())
        return std::unexpected(
            "the image's bytes are missing: send them as the call's binary "
            "argument");
    return decoded(call, host.images->decode(call.body));
}

Answer from_path(host::Facets& host, const Call& call) {
    if (host.images == nullptr) return missing_facet("image decoder");
    ArgumentReader in(call.args);
    std::string path = in.text("path");
    if (in.error()) return in.failure();
    return decoded(call, host.images->decode_file(path));
}

// The caller's image that the argument "rid" names; null with the problem recorded in `in`.
std::shared_ptr<host::Image> named_image(const Call& call, ArgumentReader& in) {
    return resource<host::Image>(in, "rid", call.resources, call.caller.webview_label,
                                 ResourceKind::image);
}

Answer rgba(host::Facets&, const Call& call) {
    ArgumentReader in(call.args);
    auto image = named_image(call, in);
    if (in.error()) return in.failure();
    // When no error is recorded, named_image has returned an image, so the dereference is reached
    // only with one. The pixels are copied into a bytes answer.
    return Bytes{image->rgba};
}

Answer size(host::Facets&, const Call& call) {
    ArgumentReader in(call.args);
    auto image = named_image(call, in);
    if (in.error()) return in.failure();
    return size_json(host::PhysicalSize{image->width, image->height});
}

constexpr Command<> commands[] = {
    {"from_bytes", from_bytes},
    {"from_path", from_path},
    {"new", new_image},
    {"rgba", rgba},
    {"size", size},
};

}  // namespace

std::unique_ptr<Module> make_image_module() {
    return std::make_unique<TableModule<>>(lumi::context::modules::image::name, commands);
}

}  // namespace vitrail::modules
