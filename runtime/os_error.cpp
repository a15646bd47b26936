// The two text forms of an operating-system error.

#include "runtime/os.hpp"
#include "runtime/thread.hpp"

namespace lumi::rt {

// Gives the code, its kind word from os::error_kind and the system's message text, quoted, in one
// braced line.
std::string debug_form(const OperatingSystemError& error) {
    std::string text = "OperatingSystemError { code: ";
    text += std::to_string(error.code);
    text += ", kind: ";
    text += os::error_kind(error.code);
    text += ", message: \"";
    text += os::system_message(error.code);
    text += "\" }";
    return text;
}

// The system text followed by the code, as in "<text> (os error 13)".
std::string display_form(const OperatingSystemError& error) {
    std::string text = os::system_message(error.code);
    text += " (os error ";
    text += std::to_string(error.code);
    text += ')';
    return text;
}

// Reads the error at once, so call it straight after the failing call.
OperatingSystemError last_os_error() noexcept { return {os::last_error()}; }

}  // namespace lumi::rt
