/*
 * Gives error kinds their names and renders an error as one short debug line. The detail is
 * capped, cut on a UTF-8 character boundary, and has its control bytes written as hex escapes.
 */
#include "support/urlpattern/error.hpp"

#include "support/text/ascii.hpp"
#include "support/text/enumerator_names.hpp"

namespace lumi::urlpattern {
namespace {

// Byte cap on the quoted detail.
constexpr std::size_t max_detail = 240;

// Names are listed in enumerator order up to `missing_protocol`, so the enum and this list must
// change together.
constexpr text::EnumeratorNames<UrlPatternErrorKind, UrlPatternErrorKind::missing_protocol>
    kind_names{"invalid pattern char", "unexpected token",   "duplicate group name",
               "invalid regexp",       "regexp unavailable", "invalid component",
               "invalid base URL",     "missing protocol"};

}  // namespace

std::string_view to_string(UrlPatternErrorKind kind) noexcept { return kind_names[kind]; }

std::string debug_form(const UrlPatternError& error) {
    std::string out = "UrlPatternError(";
    out += to_string(error.kind);
    out += ": ";
    // The detail quotes pattern text, which may be long and hold control characters; the debug
    // form stays one short line, cut on a character boundary.
    std::string_view detail = error.detail;
    const bool cut = detail.size() > max_detail;
    if (cut) {
        std::size_t end = max_detail;
        while (end > 0 && (static_cast<unsigned char>(detail[end]) & 0xC0) == 0x80) --end;
        detail = detail.substr(0, end);
    }
    for (char c : detail) {
        auto byte = static_cast<unsigned char>(c);
        // For example, a newline byte 0x0A is written as "\x0A".
        if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += text::upper_hex_digits[byte >> 4];
            out += text::upper_hex_digits[byte & 0xF];
        } else {
            out += c;
        }
    }
    if (cut) out += "...";
    out += ')';
    return out;
}

}  // namespace lumi::urlpattern
