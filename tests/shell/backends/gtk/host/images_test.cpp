// Decoding over GdkPixbuf: PNG, JPEG and ICO to straight RGBA without row padding, everything
// else refused; files read only when they are regular and small enough, with errors that quote
// nothing of the file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "shell/backends/gtk/host/gtk_images.hpp"
#include "shell/backends/gtk/host/pixbuf.hpp"
#include "tests/shell/images/test_images.hpp"

namespace vitrail::gtk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Three by two, every pixel different, alpha from opaque to clear.
host::Image sample() {
    host::Image image{3, 2, {}};
    for (std::uint8_t i = 0; i < 6; ++i) {
        std::uint8_t alpha = static_cast<std::uint8_t>(255 - i * 51);
        image.rgba.insert(image.rgba.end(), {std::uint8_t(i * 40), std::uint8_t(200 - i * 30),
                                             std::uint8_t(i * 17), alpha});
    }
    return image;
}

Bytes encoded(GdkPixbuf* pixbuf, const char* type) {
    gchar* buffer = nullptr;
    gsize size = 0;
    EXPECT_TRUE(gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, type, nullptr, nullptr)) << type;
    Bytes bytes(buffer, buffer + size);
    g_free(buffer);
    return bytes;
}

Bytes encoded(const host::Image& image, const char* type) {
    return encoded(pixbuf_from_image(image).get(), type);
}

// A PNG whose header claims a size of its own, its checksum made to fit.
Bytes png_claiming(std::uint32_t width, std::uint32_t height) {
    Bytes png = encoded(host::Image{1, 1, {1, 2, 3, 4}}, "png");
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    uLong crc = crc32(0, png.data() + 12, 17);  // the chunk's type and data
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return png;
}

TEST(GtkImages, DecodesPngAndIcoToTheSamePixels) {
    GtkImages images;
    for (const char* type : {"png", "ico"}) {
        auto image = images.decode(encoded(sample(), type));
        ASSERT_TRUE(image) << type << ": " << image.error();
        EXPECT_EQ(image->width, 3u) << type;
        EXPECT_EQ(image->height, 2u) << type;
        EXPECT_EQ(image->rgba, sample().rgba) << type;
    }
}

TEST(GtkImages, DecodesTheTestImagesToTheirPixels) {
    GtkImages images;
    for (const tests::TestImage& expected : tests::test_images) {
        auto image = images.decode(tests::test_image_bytes(expected.file));
        ASSERT_TRUE(image) << expected.file << ": " << image.error();
        EXPECT_TRUE(tests::decodes_as_expected(*image, expected)) << expected.file;
    }
}

TEST(GtkImages, DecodesAnOpaqueJpegWithAlphaAddedAndRowsUnpadded) {
    // Three RGB pixels make rows of nine bytes, which GdkPixbuf pads to twelve.
    ObjectRef<GdkPixbuf> rgb(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 3, 2));
    gdk_pixbuf_fill(rgb.get(), 0x2080c0ff);
    GtkImages images;
    auto image = images.decode(encoded(rgb.get(), "jpeg"));
    ASSERT_TRUE(image) << image.error();
    ASSERT_EQ(image->rgba.size(), 3u * 2 * 4);
    for (std::size_t pixel = 0; pixel < 6; ++pixel) {
        EXPECT_NEAR(image->rgba[pixel * 4 + 0], 0x20, 6) << pixel;
        EXPECT_NEAR(image->rgba[pixel * 4 + 1], 0x80, 6) << pixel;
        EXPECT_NEAR(image->rgba[pixel * 4 + 2], 0xc0, 6) << pixel;
        EXPECT_EQ(image->rgba[pixel * 4 + 3], 255) << pixel;
    }
}

TEST(GtkImages, RefusesOtherFormatsDamageAndOversizedImages) {
    GtkImages images;
    Bytes png = encoded(sample(), "png");
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='1' height='1'/>";
    const std::pair<Bytes, std::string> refused[] = {
        {Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0},
         "the bytes are not a PNG, JPEG or ICO image"},
        {Bytes(svg.begin(), svg.end()), "the bytes are not a PNG, JPEG or ICO image"},
        {Bytes(png.begin(), png.begin() + 40),
         "the PNG image cannot be decoded: it is damaged or incomplete"},
        {Bytes{0xff, 0xd8, 0xff, 0xe0, 0, 0},
         "the JPEG image cannot be decoded: it is damaged or incomplete"},
        {png_claiming(8193, 8192),
         "the image is 8193 × 8192 pixels; the shell takes at most 67108864 pixels"},
        {png_claiming(100000, 100000),
         "the image is 100000 × 100000 pixels; the shell takes at most 67108864 pixels"},
    };
    for (const auto& [bytes, error] : refused) {
        auto image = images.decode(bytes);
        ASSERT_FALSE(image) << error;
        EXPECT_EQ(image.error(), error);
    }
}

class ImageFiles : public testing::Test {
protected:
    void SetUp() override {
        directory_ = std::filesystem::temp_directory_path() /
                     ("gtk-images-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::string file(const std::string& name, const Bytes& content) {
        std::string path = directory_ / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(content.data()),
                   static_cast<std::streamsize>(content.size()));
        return path;
    }

    std::filesystem::path directory_;
    GtkImages images_;
};

TEST_F(ImageFiles, DecodesARegularFile) {
    auto image = images_.decode_file(file("a.png", encoded(sample(), "png")));
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(image->rgba, sample().rgba);
}

TEST_F(ImageFiles, RefusesWhatIsNoRegularFileWithoutOpeningIt) {
    std::string fifo = directory_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string large = file("large.png", encoded(sample(), "png"));
    std::filesystem::resize_file(large, host::max_image_file_bytes + 1);  // sparse
    std::string secret =
        file("notes.png", Bytes{'s', 'e', 'c', 'r', 'e', 't', '-', 'w', 'o', 'r', 'd'});
    std::string damaged =
        file("damaged.png", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 's', 'e', 'c'});
    const std::pair<std::string, std::string> refused[] = {
        {directory_, "the path names a directory, not a file"},
        // A FIFO would block the reader until someone writes; it is never opened.
        {fifo, "the path names a FIFO, not a file"},
        {"/dev/zero", "the path names a device, not a file"},
        {directory_ / "missing.png", "the file does not exist"},
        {directory_ / "missing" / "a.png", "the file does not exist"},
        {large, "the file is larger than the 64 MiB that an image file may have"},
        {secret, "the file is not a PNG, JPEG or ICO image"},
        {damaged, "the PNG image cannot be decoded: it is damaged or incomplete"},
        {"", "the path is empty"},
    };
    for (const auto& [path, error] : refused) {
        auto image = images_.decode_file(path);
        ASSERT_FALSE(image) << path;
        EXPECT_EQ(image.error(), error) << path;
    }
}

}  // namespace
}  // namespace vitrail::gtk
