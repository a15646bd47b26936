#pragma once
// The operating system's IDNA services, where the client uses them: the Windows build's domain to
// ASCII (support/url) maps and checks labels with these. The Linux build uses ICU instead and has
// no definition of them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumi::rt {

// The system's nameprep of a UTF-8 text (case folding, compatibility normalisation, removal of
// ignored code points), as UTF-8. Nothing when the system refuses the text: prohibited or
// unassigned code points, or text that is not UTF-8.
std::optional<std::string> os_idn_nameprep(std::string_view utf8);

// Bidirectional classes, as the system reports them for each UTF-16 unit of a text.
enum class BidiClass : unsigned char {
    left_to_right,
    right_to_left,  // Arabic letters included
    european_number,
    european_separator,
    european_terminator,
    arabic_number,
    common_separator,
    other,  // neutral, white space, separators, and code points without a class (marks)
};
std::optional<std::vector<BidiClass>> os_bidi_classes(std::string_view utf8);

}  // namespace lumi::rt
