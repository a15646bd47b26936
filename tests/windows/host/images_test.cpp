// Decoding by the Windows Imaging Component under Wine: the test images to the same pixels as on
// Linux, everything else refused with the Linux build's texts, and files read only when they are
// regular files on a disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/backends/win32/host/win32_images.hpp"
#include "tests/shell/images/test_images.hpp"

namespace vitrail::win32 {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The test JPEG with the frame header's size changed.
Bytes jpeg_claiming(std::uint16_t width, std::uint16_t height) {
    Bytes jpeg = tests::test_image_bytes("photo.jpg");
    // The walk covers the segments after the two-byte start marker. Each segment holds 0xFF, a
    // marker byte and a big-endian length that counts its own two bytes, so a segment at 2 with
    // length 16 puts the next at 20; the bound at + 9 keeps the width bytes in range.
    for (std::size_t at = 2; at + 9 < jpeg.size(); at += 2 + (jpeg[at + 2] << 8 | jpeg[at + 3])) {
        // 0xC0 and 0xC2 are the baseline and progressive frame headers. In them the height sits at
        // +5 and the width at +7, after the length and the precision byte.
        if (jpeg[at + 1] != 0xc0 && jpeg[at + 1] != 0xc2) continue;
        tests::put_big_endian(jpeg, at + 5, height, 2);
        tests::put_big_endian(jpeg, at + 7, width, 2);
        return jpeg;
    }
    ADD_FAILURE() << "the test JPEG has no frame header";
    return jpeg;
}

// An icon of one entry that holds `image` as it is (a PNG), stating `side` as its size.
Bytes icon_holding(const Bytes& image, std::uint8_t side) {
    // The header holds reserved 0, type 1 and one entry, followed by the entry: the stated width
    // and height, no palette, 1 plane and 32 bits. Size and offset follow as little-endian 32-bit
    // values; the offset 22 is the 6-byte header plus the 16-byte entry.
    Bytes icon{0, 0, 1, 0, 1, 0, side, side, 0, 0, 1, 0, 32, 0};
    for (std::uint32_t value : {std::uint32_t(image.size()), std::uint32_t{22}})
        for (int i = 0; i < 4; ++i) icon.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    icon.insert(icon.end(), image.begin(), image.end());
    return icon;
}

TEST(Win32Images, DecodesTheTestImagesToTheirPixels) {
    Win32Images images;
    tests::expect_test_images_decoded(images);
}

TEST(Win32Images, RefusesEveryTestImageCutShort) {
    Win32Images images;
    tests::expect_cut_test_images_refused(images);
}

TEST(Win32Images, DecodesAnIconWhoseOnlyEntryIsAPng) {
    Win32Images images;
    auto image = images.decode(icon_holding(tests::test_image_bytes("rgba.png"), 13));
    ASSERT_TRUE(image) << image.error();
    EXPECT_TRUE(tests::decodes_as_expected(*image, tests::test_images[0]));
}

TEST(Win32Images, RefusesOtherFormatsDamageAndOversizedImages) {
    Win32Images images;
    const Bytes png = tests::test_image_bytes("rgba.png");
    const Bytes icon = tests::test_image_bytes("icon.ico");
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='1' height='1'/>";
    Bytes icon_past_its_end = icon;
    // The header takes 6 bytes, the first entry 16, and the offset field sits at 12 within the
    // second entry. Setting byte 2 of that little-endian offset to 0x7F makes the offset at least
    // 0x7F0000, or 8,323,072.
    icon_past_its_end[6 + 16 + 12 + 2] = 0x7f;  // the second entry's offset
    // This icon claims 65535 entries but holds only the first four bytes of one.
    Bytes icon_of_many = {0, 0, 1, 0, 0xff, 0xff, 16, 16, 0, 0};
    const std::string not_an_image = "the bytes are not a PNG, JPEG or ICO image";
    const std::string png_damaged = "the PNG image cannot be decoded: it is damaged or incomplete";
    const std::string jpeg_damaged =
        "the JPEG image cannot be decoded: it is damaged or incomplete";
    const std::string ico_damaged = "the ICO image cannot be decoded: it is damaged or incomplete";
    // The limit is 8192 × 8192 = 67,108,864 pixels, so 8193 × 8192 is just over it. A 20-byte PNG
    // ends inside its header chunk and a 40-byte PNG ends after it. A stated 0 × 0 is damage, and
    // the last row applies the limit to the PNG inside an icon whose entry states 0.
    const std::pair<Bytes, std::string> refused[] = {
        {Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, not_an_image},
        {Bytes(svg.begin(), svg.end()), not_an_image},
        {Bytes{'B', 'M', 0, 0}, not_an_image},
        {Bytes(png.begin(), png.begin() + 40), png_damaged},
        {Bytes(png.begin(), png.begin() + 20), png_damaged},
        {Bytes{0xff, 0xd8, 0xff, 0xe0, 0, 0}, jpeg_damaged},
        {icon_of_many, ico_damaged},
        {icon_past_its_end, ico_damaged},
        {tests::png_claiming(0, 0), png_damaged},
        {tests::png_claiming(8193, 8192),
         "the image is 8193 × 8192 pixels; the shell takes at most 67108864 pixels"},
        {tests::png_claiming(100000, 100000),
         "the image is 100000 × 100000 pixels; the shell takes at most 67108864 pixels"},
        {jpeg_claiming(65535, 65535),
         "the image is 65535 × 65535 pixels; the shell takes at most 67108864 pixels"},
        {icon_holding(tests::png_claiming(100000, 100000), 0),
         "the image is 100000 × 100000 pixels; the shell takes at most 67108864 pixels"},
    };
    tests::expect_refused(images, refused);
}

class ImageFiles : public testing::Test {
protected:
    // remove_all first clears anything an earlier run left, so every test starts from an empty
    // folder.
    void SetUp() override {
        directory_ = std::filesystem::temp_directory_path() / "win32-images-test";
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::string file(const std::string& name, const Bytes& content) {
        std::filesystem::path path = directory_ / name;
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before the path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(content.data()),
                   static_cast<std::streamsize>(content.size()));
        return text(path);
    }
    // The path comes back as UTF-8 bytes in a plain string, which is the form decode_file takes.
    static std::string text(const std::filesystem::path& path) {
        std::u8string utf8 = path.u8string();
        return {utf8.begin(), utf8.end()};
    }

    std::filesystem::path directory_;
    Win32Images images_;
};

TEST_F(ImageFiles, DecodesARegularFileByEitherSeparator) {
    std::string path = file("a.png", tests::test_image_bytes("rgba.png"));
    // The last backslash is replaced with '/', so the same file is read once with each separator.
    for (std::string name : {path, std::string(path).replace(path.rfind('\\'), 1, "/")}) {
        auto image = images_.decode_file(name);
        ASSERT_TRUE(image) << name << ": " << image.error();
        EXPECT_TRUE(tests::decodes_as_expected(*image, tests::test_images[0])) << name;
    }
}

TEST_F(ImageFiles, RefusesWhatIsNoRegularFileWithoutOpeningIt) {
    std::string large = file("large.png", tests::test_image_bytes("rgba.png"));
    // The file grows to one byte over the limit, so its refusal rests on the size alone.
    std::filesystem::resize_file(directory_ / "large.png", host::max_image_file_bytes + 1);
    std::string secret =
        file("notes.png", Bytes{'s', 'e', 'c', 'r', 'e', 't', '-', 'w', 'o', 'r', 'd'});
    std::string damaged =
        file("damaged.png", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 's', 'e', 'c'});
    const std::string device = "the path names a device, not a file";
    const std::string pipe = "the path names a FIFO, not a file";
    // Each error text is compared exactly, so no refusal repeats the bytes of notes.png or
    // damaged.png; the latter has a valid PNG signature followed by three bytes, and
    // "C:\\\xff.png", which is not valid UTF-8, is reported as missing.
    const std::pair<std::string, std::string> refused[] = {
        {text(directory_), "the path names a directory, not a file"},
        // Reserved names are devices in every folder and with any extension.
        {"NUL", device},
        {"COM1", device},
        {text(directory_ / "con.png"), device},
        {"\\\\.\\PhysicalDrive0", device},
        {"\\\\?\\GLOBALROOT\\Device\\Null", device},
        {"\\\\.\\C:", device},
        // A pipe would block the reader until its server answers; it is never opened.
        {"\\\\.\\pipe\\lumidraft-test", pipe},
        {"\\\\localhost\\PIPE\\lumidraft-test", pipe},
        {"\\\\?\\UNC\\localhost\\pipe\\lumidraft-test", pipe},
        {"\\\\localhost\\mailslot\\lumidraft-test", device},
        {text(directory_ / "missing.png"), "the file does not exist"},
        {text(directory_ / "missing" / "a.png"), "the file does not exist"},
        {"C:\\\xff.png", "the file does not exist"},
        {large, "the file is larger than the 64 MiB that an image file may have"},
        {secret, "the file is not a PNG, JPEG or ICO image"},
        {damaged, "the PNG image cannot be decoded: it is damaged or incomplete"},
        {"", "the path is empty"},
        {std::string("a\0b", 3), "the path holds a NUL character"},
    };
    for (const auto& [path, error] : refused) {
        auto image = images_.decode_file(path);
        ASSERT_FALSE(image) << path;
        EXPECT_EQ(image.error(), error) << path;
    }
}

}  // namespace
}  // namespace vitrail::win32
