// The committed icon files are what the executable, the bundles and the windows show: each PNG
// must be in the one form that embeds everywhere, and the windows' icon must be the same picture
// as image 1 of the executable's icon group.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "context/window_icon.hpp"

namespace lumi::context {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a committed file as bytes from the source tree that LUMIDRAFT_SOURCE_DIR names; a file
// that fails to open is reported and yields an empty vector, which the size checks below then fail
// on.
Bytes read_file(const std::string& relative) {
    std::ifstream in(std::string(LUMIDRAFT_SOURCE_DIR) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in.good()) << relative;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Reads four bytes from `at`, most significant first, as PNG and ICNS store their numbers; e.g. 00
// 00 01 00 gives 256. The caller keeps at + 3 inside the vector.
std::uint32_t big_endian(const Bytes& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// The same read taken least significant first, as ICO headers and directory entries store their
// numbers.
std::uint32_t little_endian(const Bytes& bytes, std::size_t at) {
    return bytes[at] | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

// One PNG chunk: its four-letter type and its data, without the length and CRC around them.
struct Chunk {
    std::string kind;
    Bytes data;
};

// Splits a PNG into its chunks in file order; each chunk is a 4-byte length, a 4-byte type, the
// data and a 4-byte CRC, so it takes 12 bytes plus its length. Bytes without the PNG signature
// give no chunks, and a chunk running past the end stops the walk, so a truncated file gives fewer
// chunks. The CRC is not checked.
std::vector<Chunk> png_chunks(const Bytes& png) {
    static const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<Chunk> chunks;
    if (png.size() < 8 || !std::equal(signature.begin(), signature.end(), png.begin())) {
        return chunks;
    }
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = big_endian(png, at);
        if (at + 12 + length > png.size()) break;
        chunks.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8),
                          Bytes(png.begin() + at + 8, png.begin() + at + 8 + length)});
        at += 12 + length;
    }
    return chunks;
}

// RGBA pixels of an 8-bit RGBA PNG whose rows all use filter 0, or nothing.
Bytes plain_rgba(const Bytes& png, std::uint32_t side) {
    // Exactly three chunks means the image data sits in one IDAT, chunks[1]. Side 32 gives a
    // stride of 128 bytes and 32 × 129 = 4128 bytes once inflated, because each row is led by its
    // filter byte.
    const auto chunks = png_chunks(png);
    const std::size_t stride = side * 4;
    Bytes raw(side * (stride + 1));
    uLongf size = raw.size();
    // Data that does not inflate, or inflates to any other length, gives nothing rather than
    // partial pixels.
    if (chunks.size() != 3 ||
        uncompress(raw.data(), &size, chunks[1].data.data(), chunks[1].data.size()) != Z_OK ||
        size != raw.size()) {
        return {};
    }
    Bytes pixels;
    for (std::size_t row = 0; row < side; ++row) {
        // Filter type 0 leaves a row's bytes unchanged, so they are the pixels; any other filter
        // would need undoing and gives nothing here.
        if (raw[row * (stride + 1)] != 0) return {};
        pixels.insert(pixels.end(), raw.begin() + row * (stride + 1) + 1,
                      raw.begin() + (row + 1) * (stride + 1));
    }
    return pixels;
}

// The side given for each file is the width and height its IHDR must state; the @2x file is 256
// pixels square.
TEST(Icons, EveryPngIsEightBitRgbaWithOnlyThreeChunks) {
    const std::pair<const char*, std::uint32_t> images[] = {
        {"icons/32x32.png", 32},
        {"icons/128x128.png", 128},
        {"icons/128x128@2x.png", 256},
        {"icons/group/1-32x32.png", 32},
        {"icons/group/2-16x16.png", 16},
        {"icons/group/3-24x24.png", 24},
        {"icons/group/4-48x48.png", 48},
        {"icons/group/5-64x64.png", 64},
        {"icons/group/6-256x256.png", 256},
    };
    for (const auto& [file, side] : images) {
        const auto chunks = png_chunks(read_file(file));
        ASSERT_EQ(chunks.size(), 3u) << file;
        EXPECT_EQ(chunks[0].kind, "IHDR") << file;
        EXPECT_EQ(chunks[1].kind, "IDAT") << file;
        EXPECT_EQ(chunks[2].kind, "IEND") << file;
        // IHDR data is width, height, bit depth, colour type, compression, filter and interlace,
        // 13 bytes in all; colour type 6 is RGBA.
        const Bytes& header = chunks[0].data;
        ASSERT_EQ(header.size(), 13u) << file;
        EXPECT_EQ(big_endian(header, 0), side) << file;
        EXPECT_EQ(big_endian(header, 4), side) << file;
        EXPECT_EQ(header[8], 8) << file << ": bits per sample";
        EXPECT_EQ(header[9], 6) << file << ": colour type";
        EXPECT_EQ(header[12], 0) << file << ": interlacing";
    }
}

TEST(Icons, TheWindowIconIsImageOneOfTheGroupDecoded) {
    const Bytes image_one = read_file("icons/group/1-32x32.png");
    // Image 1 and the windows' icon file must be the same bytes, so one comparison with the
    // decoded pixels covers both.
    EXPECT_EQ(image_one, read_file("icons/32x32.png"));
    const Bytes pixels = plain_rgba(image_one, 32);
    // 32 × 32 pixels of 4 bytes decode to 4096 bytes, and window_icon_size must equal that.
    ASSERT_EQ(pixels.size(), window_icon_size);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), window_icon_pixels().begin()));
}

TEST(Icons, TheIconFilesHoldThePngImages) {
    const Bytes ico = read_file("icons/icon.ico");
    ASSERT_GE(ico.size(), 6u);
    EXPECT_EQ(little_endian(ico, 0), 0x10000u) << "reserved 0, type 1";
    const unsigned count = ico[4] | ico[5] << 8;
    EXPECT_EQ(count, 6u);
    for (unsigned i = 0; i < count; ++i) {
        // The directory follows the 6-byte header with 16 bytes per image: the width at 0, the
        // byte size at 8 and the data offset at 12.
        const std::size_t entry = 6 + 16 * i;
        const std::uint32_t size = little_endian(ico, entry + 8);
        const std::uint32_t offset = little_endian(ico, entry + 12);
        // Keeps the copy below inside the file.
        ASSERT_LE(offset + size, ico.size());
        const Bytes png(ico.begin() + offset, ico.begin() + offset + size);
        const auto chunks = png_chunks(png);
        ASSERT_EQ(chunks.size(), 3u) << "entry " << i;
        const std::uint32_t side = ico[entry] == 0 ? 256 : ico[entry];
        EXPECT_EQ(big_endian(chunks[0].data, 0), side) << "entry " << i;
    }

    const Bytes icns = read_file("icons/icon.icns");
    ASSERT_GE(icns.size(), 8u);
    EXPECT_EQ(std::string(icns.begin(), icns.begin() + 4), "icns");
    // The ICNS header's length counts the whole file, header included.
    EXPECT_EQ(big_endian(icns, 4), icns.size());
    std::vector<std::string> kinds;
    // Each element is a 4-byte type and a 4-byte length that includes those 8 bytes, so adding the
    // length lands on the next element.
    for (std::size_t at = 8; at + 8 <= icns.size(); at += big_endian(icns, at + 4)) {
        kinds.emplace_back(icns.begin() + at, icns.begin() + at + 4);
        const Bytes png(icns.begin() + at + 8, icns.begin() + at + big_endian(icns, at + 4));
        EXPECT_EQ(png_chunks(png).size(), 3u) << kinds.back();
    }
    // The types must come in exactly this order.
    EXPECT_EQ(kinds, (std::vector<std::string>{"icp4", "icp5", "icp6", "ic07", "ic08", "ic11",
                                               "ic12", "ic13"}));
}

}  // namespace
}  // namespace lumi::context
