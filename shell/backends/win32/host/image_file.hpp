#pragma once
// Reading an image file on Windows: only a regular file on a disk, of at most
// host::max_image_file_bytes. A path that names a device (the device namespaces "\\.\" and
// "\\?\" but for drive and UNC paths, the reserved names CON, NUL, COM1 and the rest, which
// Windows takes for devices in any folder) or a pipe is refused from its name alone, before
// anything is opened, since opening one can act on it or wait for ever.

#include <cstdint>
#include <expected>
#include <string_view>
#include <vector>

#include "shell/modules/image/image_file.hpp"

namespace vitrail::win32 {

std::expected<std::vector<std::uint8_t>, modules::FileProblem> read_image_file(
    std::string_view path);

}  // namespace vitrail::win32
