#include "shell/modules/image/image_module.hpp"

#include <limits>

#include "context/catalogue/modules/image.hpp"
#include "shell/modules/calls/arguments.hpp"
#include "shell/modules/calls/table_module.hpp"
#include "shell/modules/host.hpp"
#include "shell/modules/host/images.hpp"
#include "shell/modules/message.hpp"

namespace vitrail::modules {
namespace {

Answer failed(const ArgumentReader& in) { return std::unexpected(*in.error()); }

Answer held(Host& host, const Call& call, host::Image image) {
    return host.resources->add(call.caller.webview_label, ResourceKind::image,
                               std::make_shared<host::Image>(std::move(image)));
}

Answer new_image(Host& host, const Call& call) {
    ArgumentReader in(call.args);
    constexpr std::uint64_t side = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t width = in.whole_number("width", 1, side);
    std::uint64_t height = in.whole_number("height", 1, side);
    if (in.error()) return failed(in);
    if (width * height > host::max_image_pixels)
        return std::unexpected(message("an image holds at most ", host::max_image_pixels,
                                       " pixels; ", width, " × ", height, " is more"));
    if (call.body.size() != width * height * 4)
        return std::unexpected(message("a ", width, " × ", height, " image needs ",
                                       width * height * 4, " bytes of RGBA, and the call sent ",
                                       call.body.size()));
    return held(host, call,
                host::Image{static_cast<std::uint32_t>(width),
                            static_cast<std::uint32_t>(height),
                            {call.body.begin(), call.body.end()}});
}

Answer decoded(Host& host, const Call& call, std::expected<host::Image, std::string> image) {
    if (!image) return std::unexpected(std::move(image.error()));
    return held(host, call, *std::move(image));
}

Answer from_bytes(Host& host, const Call& call) {
    if (host.images == nullptr) return missing_facet("image decoder");
    if (call.body.empty())
        return std::unexpected(
            "the image's bytes are missing: send them as the call's binary "
            "argument");
    return decoded(host, call, host.images->decode(call.body));
}

Answer from_path(Host& host, const Call& call) {
    if (host.images == nullptr) return missing_facet("image decoder");
    ArgumentReader in(call.args);
    std::string path = in.text("path");
    if (in.error()) return failed(in);
    return decoded(host, call, host.images->decode_file(path));
}

// The image `rid` names for the caller.
std::expected<std::shared_ptr<host::Image>, std::string> named_image(Host& host, const Call& call) {
    ArgumentReader in(call.args);
    ResourceId rid = in.id("rid");
    if (in.error()) return std::unexpected(*in.error());
    return host.resources->get<host::Image>(call.caller.webview_label, rid, ResourceKind::image);
}

Answer rgba(Host& host, const Call& call) {
    auto image = named_image(host, call);
    if (!image) return std::unexpected(std::move(image.error()));
    return Bytes{(*image)->rgba};
}

Answer size(Host& host, const Call& call) {
    auto image = named_image(host, call);
    if (!image) return std::unexpected(std::move(image.error()));
    return nlohmann::json{{"width", (*image)->width}, {"height", (*image)->height}};
}

constexpr Command commands[] = {
    {"from_bytes", from_bytes},
    {"from_path", from_path},
    {"new", new_image},
    {"rgba", rgba},
    {"size", size},
};

}  // namespace

std::unique_ptr<Module> make_image_module() {
    return std::make_unique<TableModule>(lumi::context::modules::image::name, commands,
                                         Resources::used);
}

}  // namespace vitrail::modules
