/*
 * Turns each file problem into the text the page hears. It also finds the two problems that show
 * in the path's text alone. path_problem looks only at that text, and every other problem is found
 * by whatever reads the file.
 */
#include "shell/modules/image/image_file.hpp"

#include "shell/modules/host/images.hpp"
#include "shell/modules/message.hpp"

namespace vitrail::modules {

std::string file_problem_text(FileProblem problem) {
    switch (problem) {
        case FileProblem::empty_path:
            return "the path is empty";
        case FileProblem::nul_in_path:
            return "the path holds a NUL character";
        case FileProblem::missing:
            return "the file does not exist";
        case FileProblem::denied:
            return "the file may not be read";
        case FileProblem::link_loop:
            return "the path has too many symbolic links";
        case FileProblem::too_long:
            return "the path is too long";
        case FileProblem::unopenable:
            return "the file cannot be opened";
        case FileProblem::unreadable:
            return "the file cannot be read";
        case FileProblem::directory:
            return "the path names a directory, not a file";
        case FileProblem::fifo:
            return "the path names a FIFO, not a file";
        case FileProblem::device:
            return "the path names a device, not a file";
        case FileProblem::not_regular:
            return "the path names no regular file";
        case FileProblem::too_large:
            // Shifting right by 20 divides by 1,048,576, which turns the byte limit into whole
            // MiB; for instance, a limit of 33,554,432 bytes reads as 32.
            return message("the file is larger than the ", host::max_image_file_bytes >> 20,
                           " MiB that an image file may have");
    }
    // Reached only by a value outside the enumerators, which gets the generic read failure.
    return "the file cannot be read";
}

std::optional<FileProblem> path_problem(std::string_view path) {
    if (path.empty()) return FileProblem::empty_path;
    // A path holding NUL would be cut short at that character wherever the system takes it as a C
    // string.
    if (path.find('\0') != std::string_view::npos) return FileProblem::nul_in_path;
    return std::nullopt;
}

}  // namespace vitrail::modules
