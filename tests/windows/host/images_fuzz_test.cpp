// The Windows decoder over inputs mutated from the test images, for a bounded number of rounds:
// no input may crash it, every image it answers holds its pixels, and every refusal is one of the
// decoders' own texts. The Linux build's decoder has a libFuzzer target (fuzz/image/); this is
// its counterpart under Wine, where the sanitizers are not.

#include <gtest/gtest.h>

#include <random>

#include "shell/backends/win32/host/win32_images.hpp"
#include "tests/shell/images/test_images.hpp"

namespace vitrail::win32 {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int rounds_per_image = 1000;

// One of the usual mutations: flipped bits, bytes set to edge values, a piece cut, doubled or
// moved. Fields of sizes and counts sit in the first bytes, which are mutated most.
void mutate(Bytes& bytes, std::mt19937& random) {
    auto position = [&](std::size_t size) {
        std::uniform_int_distribution<std::size_t> near(0, std::min<std::size_t>(size, 64) - 1);
        std::uniform_int_distribution<std::size_t> anywhere(0, size - 1);
        return random() % 2 ? near(random) : anywhere(random);
    };
    if (bytes.empty()) return;
    constexpr std::uint8_t edges[] = {0x00, 0x01, 0x7f, 0x80, 0xfe, 0xff};
    switch (random() % 5) {
        case 0:
            bytes[position(bytes.size())] ^= static_cast<std::uint8_t>(1u << (random() % 8));
            break;
        case 1:
            bytes[position(bytes.size())] = edges[random() % std::size(edges)];
            break;
        case 2:
            bytes.resize(position(bytes.size()) + 1);
            break;
        case 3: {
            const std::size_t from = position(bytes.size());
            const std::size_t length = std::min<std::size_t>(bytes.size() - from, random() % 64);
            bytes.insert(bytes.begin() + std::ptrdiff_t(position(bytes.size())),
                         bytes.begin() + std::ptrdiff_t(from),
                         bytes.begin() + std::ptrdiff_t(from + length));
            break;
        }
        default:
            bytes.erase(bytes.begin() + std::ptrdiff_t(position(bytes.size())));
            break;
    }
}

TEST(Win32ImagesFuzz, MutatedTestImagesDecodeWholeOrAreRefusedPlainly) {
    Win32Images images;
    std::mt19937 random(20250520);
    int decoded = 0;
    for (const tests::TestImage& test_image : tests::test_images) {
        const Bytes original = tests::test_image_bytes(test_image.file);
        for (int round = 0; round < rounds_per_image; ++round) {
            Bytes bytes = original;
            for (int times = 1 + int(random() % 3); times > 0; --times) mutate(bytes, random);
            auto image = images.decode(bytes);
            if (!image) {
                ASSERT_TRUE(tests::is_decoding_error(image.error()))
                    << test_image.file << " round " << round << ": " << image.error();
                continue;
            }
            ++decoded;
            ASSERT_LE(std::uint64_t{image->width} * image->height, host::max_image_pixels);
            ASSERT_EQ(image->rgba.size(), std::size_t{image->width} * image->height * 4)
                << test_image.file << " round " << round;
        }
    }
    // Mutations that leave an image whole are common: the loop reached the pixels, not only the
    // headers.
    EXPECT_GT(decoded, 0);
}

}  // namespace
}  // namespace vitrail::win32
