#include "shell/backends/gtk/host/gtk_images.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "shell/backends/gtk/host/main_thread.hpp"
#include "shell/backends/gtk/host/pixbuf.hpp"
#include "shell/modules/message.hpp"

namespace vitrail::gtk {
namespace {

using modules::message;

struct Format {
    std::string_view loader;  // GdkPixbuf's name for the format
    std::string_view name;    // as error texts say it
    std::string_view signature;
};

constexpr std::array formats{
    Format{"png", "PNG", "\x89PNG\r\n\x1a\n"},
    Format{"jpeg", "JPEG", "\xff\xd8\xff"},
    Format{"ico", "ICO", std::string_view("\0\0\1\0", 4)},
};

const Format* format_of(std::span<const std::uint8_t> bytes) {
    for (const Format& format : formats)
        if (bytes.size() >= format.signature.size() &&
            std::equal(format.signature.begin(), format.signature.end(), bytes.begin(),
                       [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }))
            return &format;
    return nullptr;
}

// What the loader learnt of the image's size before it made room for the pixels.
struct Announced {
    int width = 0;
    int height = 0;
    bool too_large = false;
};

void on_size_prepared(GdkPixbufLoader* loader, int width, int height, gpointer data) {
    auto* announced = static_cast<Announced*>(data);
    announced->width = width;
    announced->height = height;
    if (std::uint64_t(width) * std::uint64_t(height) > host::max_image_pixels) {
        announced->too_large = true;
        // A size of nothing makes the loader stop before it allocates: GdkPixbuf's own way of
        // reading an image's size without its pixels.
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }
}

std::string undecodable(const Format& format) {
    return message("the ", format.name, " image cannot be decoded: it is damaged or incomplete");
}

// The errno of a file that cannot be opened, as the page hears it.
std::string unopenable(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return "the file does not exist";
        case EACCES:
        case EPERM:
            return "the file may not be read";
        case ELOOP:
            return "the path has too many symbolic links";
        case ENAMETOOLONG:
            return "the path is too long";
        default:
            return "the file cannot be opened";
    }
}

std::string_view not_regular(mode_t mode) {
    if (S_ISDIR(mode)) return "the path names a directory, not a file";
    if (S_ISFIFO(mode)) return "the path names a FIFO, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "the path names a device, not a file";
    return "the path names no regular file";
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const noexcept { return fd_; }

private:
    int fd_;
};

std::expected<std::vector<std::uint8_t>, std::string> read_regular_file(const std::string& path) {
    // The path is looked at before it is opened, since opening a device can act on it.
    struct stat before{};
    if (::stat(path.c_str(), &before) != 0) return std::unexpected(unopenable(errno));
    if (!S_ISREG(before.st_mode)) return std::unexpected(std::string(not_regular(before.st_mode)));
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) return std::unexpected(unopenable(errno));
    // What was opened is checked again: the path may name something else by now.
    struct stat opened{};
    if (::fstat(file.get(), &opened) != 0) return std::unexpected("the file cannot be read");
    if (!S_ISREG(opened.st_mode)) return std::unexpected(std::string(not_regular(opened.st_mode)));
    if (std::uint64_t(opened.st_size) > host::max_image_file_bytes)
        return std::unexpected(message("the file is larger than the ",
                                       host::max_image_file_bytes >> 20,
                                       " MiB that an image file may have"));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(opened.st_size));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::unexpected("the file cannot be read");
        if (got == 0) break;  // it got shorter meanwhile
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

// The decoder's own texts can quote pieces of the image, so they go to the log, never to the page.
void log_decoder_error(const Format& format, const GError* error) {
    if (error != nullptr)
        g_debug("the %.*s decoder refused an image: %s", static_cast<int>(format.name.size()),
                format.name.data(), error->message);
}

// `unknown` is the answer for bytes of no format the shell takes.
std::expected<host::Image, std::string> decode_bytes(std::span<const std::uint8_t> bytes,
                                                     std::string_view unknown) {
    const Format* format = format_of(bytes);
    if (format == nullptr) return std::unexpected(std::string(unknown));
    g_autoptr(GError) missing = nullptr;
    const auto loader =
        adopt(gdk_pixbuf_loader_new_with_type(std::string(format->loader).c_str(), &missing));
    if (!loader) {
        return std::unexpected(message("this system cannot decode ", format->name, ": ",
                                       missing != nullptr ? missing->message : "no loader"));
    }
    Announced announced;
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(on_size_prepared), &announced);
    g_autoptr(GError) write_error = nullptr;
    const bool written =
        gdk_pixbuf_loader_write(loader.get(), bytes.data(), bytes.size(), &write_error) != FALSE;
    // Closing is needed whatever happened; an error it reports matters only for whole writes.
    g_autoptr(GError) close_error = nullptr;
    const bool closed =
        gdk_pixbuf_loader_close(loader.get(), written ? &close_error : nullptr) != FALSE;
    log_decoder_error(*format, write_error);
    log_decoder_error(*format, close_error);
    if (announced.too_large)
        return std::unexpected(message("the image is ", announced.width, " × ", announced.height,
                                       " pixels; the shell takes at most ", host::max_image_pixels,
                                       " pixels"));
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
    if (!written || !closed || pixbuf == nullptr) return std::unexpected(undecodable(*format));
    return image_from_pixbuf(pixbuf);
}

}  // namespace

std::expected<host::Image, std::string> GtkImages::decode(std::span<const std::uint8_t> bytes) {
    expect_main_thread();
    return decode_bytes(bytes, "the bytes are not a PNG, JPEG or ICO image");
}

std::expected<host::Image, std::string> GtkImages::decode_file(std::string_view path) {
    expect_main_thread();
    if (path.empty()) return std::unexpected("the path is empty");
    if (path.find('\0') != std::string_view::npos)
        return std::unexpected("the path holds a NUL character");
    auto bytes = read_regular_file(std::string(path));
    if (!bytes) return std::unexpected(std::move(bytes.error()));
    return decode_bytes(*bytes, "the file is not a PNG, JPEG or ICO image");
}

}  // namespace vitrail::gtk
