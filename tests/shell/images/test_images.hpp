#pragma once
// The decoders' test images (tests/data/images) and the pixels each decodes to, so that every
// platform's decoder is held to the same answers: PNG and ICO to the byte, JPEG within what
// decoders may round apart. tests/data/images/make_images.py made both.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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

inline void put_big_endian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value,
                           int length) {
    for (int i = 0; i < length; ++i)
        bytes[at + std::size_t(i)] = static_cast<std::uint8_t>(value >> (8 * (length - 1 - i)));
}

inline std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffff;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// A test PNG whose header claims a size of its own, its checksum made to fit.
inline std::vector<std::uint8_t> png_claiming(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = test_image_bytes("rgba.png");
    put_big_endian(png, 16, width, 4);
    put_big_endian(png, 20, height, 4);
    put_big_endian(png, 29, crc32(png.data() + 12, 17), 4);  // the chunk's type and data
    return png;
}

// Each input is refused with its text.
inline void expect_refused(
    host::Images& images,
    std::span<const std::pair<std::vector<std::uint8_t>, std::string>> cases) {
    for (const auto& [bytes, error] : cases) {
        auto image = images.decode(bytes);
        ASSERT_FALSE(image) << error;
        EXPECT_EQ(image.error(), error);
    }
}

// Every test image decodes to its pixels.
inline void expect_test_images_decoded(host::Images& images) {
    for (const TestImage& expected : test_images) {
        auto image = images.decode(test_image_bytes(expected.file));
        ASSERT_TRUE(image) << expected.file << ": " << image.error();
        EXPECT_TRUE(decodes_as_expected(*image, expected)) << expected.file;
    }
}

// Every test image cut short, at a spread of lengths from inside its header to its last byte, is
// refused as damaged or incomplete: a decoder must not answer the rows it got.
inline void expect_cut_test_images_refused(host::Images& images) {
    for (const TestImage& test_image : test_images) {
        const std::vector<std::uint8_t> whole = test_image_bytes(test_image.file);
        for (std::size_t cut : {std::size_t{10}, whole.size() / 4, whole.size() / 2,
                                whole.size() * 7 / 8, whole.size() - 1}) {
            auto image = images.decode(std::span(whole).first(cut));
            if (image) {
                ADD_FAILURE() << test_image.file << " cut at " << cut << " decodes";
                continue;
            }
            EXPECT_TRUE(
                image.error().ends_with(" image cannot be decoded: it is damaged or "
                                        "incomplete"))
                << test_image.file << " cut at " << cut << ": " << image.error();
        }
    }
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
