// The image module: images made from RGBA bytes or decoded by the host, read back as bytes and
// sizes, and refused arguments.

#include <gtest/gtest.h>

#include <variant>

#include "tests/shell/modules/module_harness.hpp"

namespace vitrail::tests {
namespace {

// Fills `count` bytes with i × 7 cut to one byte, so neighbouring bytes differ and a shifted or
// reordered round trip fails the comparison. For example, byte 37 holds 259 − 256 = 3.
std::vector<std::uint8_t> bytes(std::size_t count) {
    std::vector<std::uint8_t> data(count);
    for (std::size_t i = 0; i < count; ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    return data;
}

TEST(ImageModule, MakesAnImageFromRgbaAndGivesItBackAsBytes) {
    ModuleHarness harness("image");
    // Three wide by two high at four bytes a pixel is 3 × 2 × 4 = 24 bytes, exactly what "new"
    // requires. The cases below show that one byte more or one byte fewer is refused.
    std::vector<std::uint8_t> rgba = bytes(3 * 2 * 4);
    json rid = harness.value("new", {{"width", 3}, {"height", 2}}, rgba);
    ASSERT_TRUE(rid.is_number_unsigned());
    EXPECT_EQ(harness.value("size", {{"rid", rid}}), (json{{"width", 3}, {"height", 2}}));

    // "rgba" answers with binary Bytes rather than JSON, so the answer is checked to be present
    // and to hold Bytes before its data is compared with what was sent.
    modules::Answer pixels = harness.call("rgba", {{"rid", rid}});
    ASSERT_TRUE(pixels && std::holds_alternative<modules::Bytes>(*pixels));
    EXPECT_EQ(std::get<modules::Bytes>(*pixels).data, rgba);
}

// One refused "new" call: a name for the case, the JSON arguments, how many bytes of body to send
// (built by `bytes`), and the exact error the module must answer.
struct RefusedImage {
    std::string what;
    json args;
    std::size_t body_size;
    std::string error;
};

class RefusedImages : public testing::TestWithParam<RefusedImage> {};

TEST_P(RefusedImages, AnswerWhatIsWrong) {
    ModuleHarness harness("image");
    EXPECT_EQ(harness.error("new", GetParam().args, bytes(GetParam().body_size)), GetParam().error);
    // A refused call must leave no image registered for "main", so no half-made resource outlives
    // the failure.
    EXPECT_TRUE(harness.resources.all_of("main", modules::ResourceKind::image).empty());
}

// The limit is 67108864 = 8192 × 8192 pixels, so 8193 × 8192 = 67117056 is just over it. A width
// of 0 is refused by the range check on the argument, with no body at all. Sending 15 bytes for a
// 2 × 2 image, or 5 for a 1 × 1, gets a message giving both the needed and the sent counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedImages,
    testing::Values(
        RefusedImage{"short",
                     {{"width", 2}, {"height", 2}},
                     15,
                     "a 2 × 2 image needs 16 bytes of RGBA, and the call sent 15"},
        RefusedImage{"long",
                     {{"width", 1}, {"height", 1}},
                     5,
                     "a 1 × 1 image needs 4 bytes of RGBA, and the call sent 5"},
        RefusedImage{"no bytes",
                     {{"width", 1}, {"height", 1}},
                     0,
                     "a 1 × 1 image needs 4 bytes of RGBA, and the call sent 0"},
        RefusedImage{"zero width",
                     {{"width", 0}, {"height", 1}},
                     0,
                     "the argument 'width' must be a whole number from 1 to 4294967295"},
        RefusedImage{"no height", {{"width", 1}}, 4, "the argument 'height' is missing"},
        // The product of the sides overflows 64 bits when it is multiplied by four unchecked.
        RefusedImage{"huge",
                     {{"width", 4294967295u}, {"height", 4294967295u}},
                     4,
                     "an image holds at most 67108864 pixels; 4294967295 × 4294967295 is more"},
        RefusedImage{"just too many pixels",
                     {{"width", 8193}, {"height", 8192}},
                     4,
                     "an image holds at most 67108864 pixels; 8193 × 8192 is more"}),
    CaseName{});

// from_bytes hands the call's binary argument to the host's image decoder, and the harness's
// decoder answers a 1 × 1 image, which "size" then reports.
TEST(ImageModule, DecodesTheCallsBinaryArgumentThroughTheHost) {
    ModuleHarness harness("image");
    std::vector<std::uint8_t> encoded = bytes(9);
    json rid = harness.value("from_bytes", json::object(), encoded);
    EXPECT_EQ(harness.images.decoded_bytes, encoded);
    EXPECT_EQ(harness.value("size", {{"rid", rid}}), (json{{"width", 1}, {"height", 1}}));

    // A call with no binary argument is refused with a message of its own, telling the page how to
    // send the bytes.
    EXPECT_EQ(harness.error("from_bytes"),
              "the image's bytes are missing: send them as the call's binary argument");
    // Once the decoder's answer is set to an error, the host's message reaches the caller word for
    // word.
    harness.images.answer = std::unexpected("the bytes are not a PNG, JPEG or ICO image");
    EXPECT_EQ(harness.error("from_bytes", json::object(), encoded),
              "the bytes are not a PNG, JPEG or ICO image");
}

TEST(ImageModule, DecodesAFileThatThePageNamesThroughTheHost) {
    ModuleHarness harness("image");
    // The path reaches the host's decoder exactly as the page gave it.
    json rid = harness.value("from_path", {{"path", "/pictures/a.png"}});
    EXPECT_EQ(harness.images.decoded_path, "/pictures/a.png");
    EXPECT_TRUE(harness.value("size", {{"rid", rid}}).is_object());
    // A decoder failure on a path is passed through unchanged, just as it is for bytes.
    harness.images.answer = std::unexpected("the file is not a regular file");
    EXPECT_EQ(harness.error("from_path", {{"path", "/dev/zero"}}),
              "the file is not a regular file");
    EXPECT_EQ(harness.error("from_path"), "the argument 'path' is missing");
}

// Resources are numbered from 1 in the order they are added, across owners. The menu is 1 and the
// image of "other" is 2. To "main", resource 2 answers as missing, with the same message as a
// closed resource.
TEST(ImageModule, ReadsOnlyTheCallersOwnLiveImages) {
    ModuleHarness harness("image");
    auto menu = harness.resources.add("main", modules::ResourceKind::menu,
                                      std::make_shared<host::MenuNode>());
    EXPECT_EQ(harness.error("rgba", {{"rid", menu}}), "resource 1 is a menu, not an image");
    auto others = add_image(harness.resources, "other");
    EXPECT_EQ(harness.error("size", {{"rid", others}}),
              "resource 2 does not exist or has been closed");
    // A rid sent as the string "2" is refused, because a resource id must be a JSON number.
    EXPECT_EQ(harness.error("size", {{"rid", "2"}}),
              "the argument 'rid' must be a resource id (a whole number from 1)");

    // With no decoder on the host, from_bytes is refused even though its bytes are present.
    harness.host.images = nullptr;
    EXPECT_EQ(harness.error("from_bytes", json::object(), bytes(4)),
              "this shell has no image decoder");
}

}  // namespace
}  // namespace vitrail::tests
