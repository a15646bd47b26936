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
        // Each channel comes from the pixel's index. For i = 5 that is red 200, green 50, blue 85
        // and alpha 0, so alpha steps by 51 from fully opaque to fully clear.
        std::uint8_t alpha = static_cast<std::uint8_t>(255 - i * 51);
        image.rgba.insert(image.rgba.end(), {std::uint8_t(i * 40), std::uint8_t(200 - i * 30),
                                             std::uint8_t(i * 17), alpha});
    }
    return image;
}

// Encodes with GdkPixbuf into a buffer it allocates, copies the bytes out and frees the buffer
// with g_free. A failed save fails the test and names the type.
Bytes encoded(GdkPixbuf* pixbuf, const char* type) {
    gchar* buffer = nullptr;
    gsize size = 0;
    EXPECT_TRUE(gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, type, nullptr, nullptr)) << type;
    Bytes bytes(buffer, buffer + size);
    g_free(buffer);
    return bytes;
}

// The pixbuf holder is a temporary that lives to the end of the statement, so the pixbuf stays
// alive while it is saved.
Bytes encoded(const host::Image& image, const char* type) {
    return encoded(pixbuf_from_image(image).get(), type);
}

// The PNG with its one data chunk holding only the first rows of a 2-pixel-wide image, the
// compressed stream ended there and the chunk's checksum made to fit.
Bytes png_with_rows_cut(const Bytes& png, std::size_t rows) {
    Bytes raw;
    for (std::size_t row = 0; row < rows; ++row) {
        raw.push_back(0);  // no filter
        // Each row is a zero filter byte followed by eight bytes of 0x99, which fill two four-byte
        // pixels of the 2-wide image the caller encodes.
        raw.insert(raw.end(), 8, 0x99);
    }
    // compressBound leaves room for the worst case. compress then sets size to the real stream
    // length, and that length becomes the chunk's length field.
    Bytes data(compressBound(uLong(raw.size())));
    uLongf size = uLongf(data.size());
    EXPECT_EQ(compress(data.data(), &size, raw.data(), uLong(raw.size())), Z_OK);
    data.resize(size);
    Bytes chunk = {0, 0, 0, 0, 'I', 'D', 'A', 'T'};
    // Writes the length big-endian into the four placeholder bytes, as PNG chunks require.
    for (int i = 0; i < 4; ++i) chunk[std::size_t(i)] = std::uint8_t(size >> (24 - 8 * i));
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the length, hence the offset of four.
    uLong crc = crc32(0, chunk.data() + 4, uInt(chunk.size() - 4));
    for (int i = 0; i < 4; ++i) chunk.push_back(std::uint8_t(crc >> (24 - 8 * i)));
    Bytes cut(png.begin(), png.begin() + 33);  // the signature and the header chunk
    cut.insert(cut.end(), chunk.begin(), chunk.end());
    // An empty closing chunk ends the file, so only the compressed rows are short and the chunk
    // structure is whole.
    const Bytes end = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    cut.insert(cut.end(), end.begin(), end.end());
    return cut;
}

TEST(GtkImages, DecodesPngAndIcoToTheSamePixels) {
    GtkImages images;
    // Both formats must reproduce the sample byte for byte, partial and zero alpha included.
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
    tests::expect_test_images_decoded(images);
}

TEST(GtkImages, RefusesEveryTestImageCutShort) {
    GtkImages images;
    tests::expect_cut_test_images_refused(images);
}

// A PNG whole in its chunks whose compressed rows stop early: refused, or what the loader never
// wrote reads as cleared pixels, never as the memory it was given.
TEST(GtkImages, RowsThatNeverCameAreClear) {
    // The image is 300 rows of two pixels, all 0x99. The cut file carries only the first 100 rows,
    // so the loader never writes rows 100 to 299.
    const Bytes png = encoded(host::Image{2, 300, Bytes(2 * 300 * 4, 0x99)}, "png");
    GtkImages images;
    auto image = images.decode(png_with_rows_cut(png, 100));
    if (!image) {
        EXPECT_EQ(image.error(), "the PNG image cannot be decoded: it is damaged or incomplete");
        return;
    }
    // On success, the first byte comes from the data, and the last byte, in a row that never came,
    // must be zero.
    EXPECT_EQ(image->rgba.front(), 0x99);
    EXPECT_EQ(image->rgba.back(), 0);
}

TEST(GtkImages, DecodesAnOpaqueJpegWithAlphaAddedAndRowsUnpadded) {
    // Three RGB pixels make rows of nine bytes, which GdkPixbuf pads to twelve.
    ObjectRef<GdkPixbuf> rgb(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 3, 2));
    // gdk_pixbuf_fill takes the colour as one RGBA value, so every pixel becomes 0x20, 0x80, 0xc0;
    // the pixbuf has no alpha to take the last byte.
    gdk_pixbuf_fill(rgb.get(), 0x2080c0ff);
    GtkImages images;
    auto image = images.decode(encoded(rgb.get(), "jpeg"));
    ASSERT_TRUE(image) << image.error();
    // Exactly 24 bytes means each twelve-byte padded row was repacked to 3 × 4 bytes, with no
    // padding carried over.
    ASSERT_EQ(image->rgba.size(), 3u * 2 * 4);
    for (std::size_t pixel = 0; pixel < 6; ++pixel) {
        // JPEG is lossy, so each colour may drift by 6 either way. Alpha, which JPEG lacks, must
        // come out fully opaque.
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
    // The format is judged from the bytes: a GIF header and SVG text are both refused as none of
    // the three formats. A PNG cut to 40 bytes and a six-byte JPEG start fail to decode. The pixel
    // limit of 67108864 is 8192 × 8192, so a claim of 8193 × 8192 is refused, and the message
    // quotes the claimed size.
    const std::pair<Bytes, std::string> refused[] = {
        {Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0},
         "the bytes are not a PNG, JPEG or ICO image"},
        {Bytes(svg.begin(), svg.end()), "the bytes are not a PNG, JPEG or ICO image"},
        {Bytes(png.begin(), png.begin() + 40),
         "the PNG image cannot be decoded: it is damaged or incomplete"},
        {Bytes{0xff, 0xd8, 0xff, 0xe0, 0, 0},
         "the JPEG image cannot be decoded: it is damaged or incomplete"},
        {tests::png_claiming(8193, 8192),
         "the image is 8193 × 8192 pixels; the shell takes at most 67108864 pixels"},
        {tests::png_claiming(100000, 100000),
         "the image is 100000 × 100000 pixels; the shell takes at most 67108864 pixels"},
    };
    tests::expect_refused(images, refused);
}

// Each test gets a directory named with the process id. SetUp creates it and TearDown removes it
// with everything inside, so no file reaches the next test.
class ImageFiles : public testing::Test {
protected:
    void SetUp() override {
        directory_ = std::filesystem::temp_directory_path() /
                     ("gtk-images-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    // Writes the bytes in binary mode and returns the path as text. The stream closes at the end
    // of the statement, so the file is complete before its path is returned.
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
    // resize_file grows the file past max_image_file_bytes without writing data, so only the size
    // check can refuse it.
    std::filesystem::resize_file(large, host::max_image_file_bytes + 1);  // sparse
    // The secret and damaged files hold text the errors must never quote, which is why each
    // message is compared whole.
    std::string secret =
        file("notes.png", Bytes{'s', 'e', 'c', 'r', 'e', 't', '-', 'w', 'o', 'r', 'd'});
    std::string damaged =
        file("damaged.png", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 's', 'e', 'c'});
    // Every kind of path has its own message. A missing parent directory is reported the same way
    // as a missing file, and an empty path is refused by itself.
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
