#pragma once
// Reading an image file, as far as the platforms share it: what may be wrong with the path or the
// file, and how the page hears of it. Only a regular file of at most host::max_image_file_bytes is
// read; anything else is refused before it is opened, since opening a device or a FIFO can act on
// it or wait for ever.

#include <optional>
#include <string>
#include <string_view>

namespace vitrail::modules {

enum class FileProblem {
    empty_path,
    nul_in_path,
    missing,
    denied,
    link_loop,
    too_long,
    unopenable,
    unreadable,
    directory,
    fifo,
    device,
    not_regular,
    too_large,
};

std::string file_problem_text(FileProblem problem);

// What is wrong with the path as a text, before the system sees it.
std::optional<FileProblem> path_problem(std::string_view path);

}  // namespace vitrail::modules
