#include "shell/backends/gtk/host/gtk_images.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "shell/backends/gtk/host/pixbuf.hpp"
#include "shell/main_thread.hpp"
#include "shell/modules/image/encoded_image.hpp"
#include "shell/modules/image/image_file.hpp"
#include "shell/modules/image/whole_image.hpp"

namespace vitrail::gtk {
namespace {

using modules::FileProblem;
using modules::ImageFormat;
namespace image_errors = modules::image_errors;

// GdkPixbuf's name for the loader of each format.
const char* loader_name(ImageFormat format) {
    switch (format) {
        case ImageFormat::png:
            return "png";
        case ImageFormat::jpeg:
            return "jpeg";
        case ImageFormat::ico:
            return "ico";
    }
    return "";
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
    if (modules::exceeds_pixel_limit(std::uint64_t(width), std::uint64_t(height))) {
        announced->too_large = true;
        // A size of nothing makes the loader stop before it allocates: GdkPixbuf's own way of
        // reading an image's size without its pixels.
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }
}

// The loader's pixels are not cleared when it makes them; a damaged image whose rows never come
// must not answer what the memory held before.
void on_area_prepared(GdkPixbufLoader* loader, gpointer) {
    gdk_pixbuf_fill(gdk_pixbuf_loader_get_pixbuf(loader), 0);
}

// The errno of a file that cannot be opened, as the page hears it.
FileProblem unopenable(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return FileProblem::missing;
        case EACCES:
        case EPERM:
            return FileProblem::denied;
        case ELOOP:
            return FileProblem::link_loop;
        case ENAMETOOLONG:
            return FileProblem::too_long;
        default:
            return FileProblem::unopenable;
    }
}

FileProblem not_regular(mode_t mode) {
    if (S_ISDIR(mode)) return FileProblem::directory;
    if (S_ISFIFO(mode)) return FileProblem::fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return FileProblem::device;
    return FileProblem::not_regular;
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

std::expected<std::vector<std::uint8_t>, FileProblem> read_regular_file(const std::string& path) {
    // The path is looked at before it is opened, since opening a device can act on it.
    struct stat before{};
    if (::stat(path.c_str(), &before) != 0) return std::unexpected(unopenable(errno));
    if (!S_ISREG(before.st_mode)) return std::unexpected(not_regular(before.st_mode));
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) return std::unexpected(unopenable(errno));
    // What was opened is checked again: the path may name something else by now.
    struct stat opened{};
    if (::fstat(file.get(), &opened) != 0) return std::unexpected(FileProblem::unreadable);
    if (!S_ISREG(opened.st_mode)) return std::unexpected(not_regular(opened.st_mode));
    if (std::uint64_t(opened.st_size) > host::max_image_file_bytes)
        return std::unexpected(FileProblem::too_large);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(opened.st_size));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::unexpected(FileProblem::unreadable);
        if (got == 0) break;  // it got shorter meanwhile
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

// The decoder's own texts can quote pieces of the image, so they go to the log, never to the page.
void log_decoder_error(modules::ImageFormat format, const GError* error) {
    if (error != nullptr) {
        const std::string_view name = modules::format_name(format);
        g_debug("the %.*s decoder refused an image: %s", static_cast<int>(name.size()), name.data(),
                error->message);
    }
}

std::expected<host::Image, std::string> decode_bytes(std::span<const std::uint8_t> bytes,
                                                     modules::ImageSource source) {
    const auto format = modules::format_of_whole_image(bytes, source);
    if (!format) return std::unexpected(format.error());
    g_autoptr(GError) missing = nullptr;
    const auto loader = adopt(gdk_pixbuf_loader_new_with_type(loader_name(*format), &missing));
    if (!loader) {
        log_decoder_error(*format, missing);
        return std::unexpected(image_errors::no_decoder(*format));
    }
    Announced announced;
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(on_size_prepared), &announced);
    g_signal_connect(loader.get(), "area-prepared", G_CALLBACK(on_area_prepared), nullptr);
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
        return std::unexpected(image_errors::too_many_pixels(std::uint64_t(announced.width),
                                                             std::uint64_t(announced.height)));
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
    // Texts of the decoder's own are not passed on: they can quote pieces of the image.
    if (!written || !closed || pixbuf == nullptr)
        return std::unexpected(image_errors::undecodable(*format));
    return image_from_pixbuf(pixbuf);
}

}  // namespace

std::expected<host::Image, std::string> GtkImages::decode(std::span<const std::uint8_t> bytes) {
    expect_main_thread();
    return decode_bytes(bytes, modules::ImageSource::bytes);
}

std::expected<host::Image, std::string> GtkImages::decode_file(std::string_view path) {
    expect_main_thread();
    if (auto problem = modules::path_problem(path))
        return std::unexpected(modules::file_problem_text(*problem));
    auto bytes = read_regular_file(std::string(path));
    if (!bytes) return std::unexpected(modules::file_problem_text(bytes.error()));
    return decode_bytes(*bytes, modules::ImageSource::file);
}

}  // namespace vitrail::gtk
