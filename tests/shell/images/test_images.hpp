#pragma once
// The decoders' test images (tests/data/images) and the pixels each decodes to, so that every
// platform's decoder is held to the same answers: PNG and ICO to the byte, JPEG within what
// decoders may round apart. tests/data/images/make_images.py made both.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "shell/modules/host/images.hpp"
#include "tests/common/read_file.hpp"

namespace vitrail::tests {

struct TestImage {
    std::string_view file;
    std::uint32_t width;
    std::uint32_t height;
    int tolerance;  // per channel
};

inline constexpr TestImage test_images[] = {
    {"rgba.png", 13, 7, 0},
    {"interlaced.png", 11, 9, 0},
    {"palette.png", 9, 5, 0},  // tRNS: clear and half-clear palette entries
    {"gray.png", 10, 3, 0},
    {"rgba16.png", 5, 4, 0},  // sixteen bits a channel: the high byte is kept
    {"icon.ico", 32, 32, 0},  // three entries: the largest is taken
    {"masked.ico", 20, 20, 0},
    {"ties.ico", 16, 16, 0},  // the entry taken when the directory ranks two alike
    {"photo.jpg", 32, 24, 2},
    // Colour at half resolution: each decoder smooths it back up its own way, so pixels where
    // the colour changes may differ by more than rounding.
    {"subsampled.jpg", 32, 24, 8},
};

inline std::string test_image_path(std::string_view file) {
    return std::string(LUMIDRAFT_TESTDATA_DIR "/images/") + std::string(file);
}

inline std::vector<std::uint8_t> test_image_bytes(std::string_view file) {
    std::string bytes = lumi::tests::read_file(test_image_path(file));
    return {bytes.begin(), bytes.end()};
}

// The decoded image against the pixels it should have; names the first pixel that differs.
inline testing::AssertionResult decodes_as_expected(const host::Image& image,
                                                    const TestImage& expected) {
    if (image.width != expected.width || image.height != expected.height)
        return testing::AssertionFailure()
               << "the image is " << image.width << " × " << image.height << ", not "
               << expected.width << " × " << expected.height;
    const std::vector<std::uint8_t> pixels = test_image_bytes(std::string(expected.file) + ".rgba");
    if (image.rgba.size() != pixels.size())
        return testing::AssertionFailure()
               << image.rgba.size() << " bytes of RGBA, not " << pixels.size();
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (std::abs(int(image.rgba[i]) - int(pixels[i])) > expected.tolerance)
            return testing::AssertionFailure() << "pixel " << i / 4 << ", channel " << i % 4 << ": "
                                               << int(image.rgba[i]) << ", not " << int(pixels[i]);
    return testing::AssertionSuccess();
}

// Whether `error` is one of the texts a decoder answers for bytes it refuses, none of which quotes
// the bytes.
inline bool is_decoding_error(std::string_view error) {
    if (error == "the bytes are not a PNG, JPEG or ICO image") return true;
    for (std::string_view format : {"PNG", "JPEG", "ICO"}) {
        if (error == std::string("the ") + std::string(format) +
                         " image cannot be decoded: it is damaged or incomplete" ||
            error == std::string("this system cannot decode ") + std::string(format))
            return true;
    }
    constexpr std::string_view head = "the image is ";
    constexpr std::string_view tail = " pixels; the shell takes at most 67108864 pixels";
    if (error.size() < head.size() + tail.size() || !error.starts_with(head) ||
        !error.ends_with(tail))
        return false;
    const std::string_view sides =
        error.substr(head.size(), error.size() - head.size() - tail.size());
    return sides.find_first_not_of("0123456789 ×") == std::string_view::npos;
}

}  // namespace vitrail::tests
