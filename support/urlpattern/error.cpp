#include "support/urlpattern/error.hpp"

#include <array>

#include "support/text/ascii.hpp"

namespace lumi::urlpattern {
namespace {

constexpr std::size_t max_detail = 240;

}  // namespace

std::string_view name_of(UrlPatternErrorKind kind) {
    static constexpr std::array<std::string_view, 8> names = {
        "invalid pattern char", "unexpected token",  "duplicate group name", "invalid regexp",
        "regexp unavailable",   "invalid component", "invalid base URL",     "missing protocol",
    };
    return names.at(static_cast<std::size_t>(kind));
}

std::string debug_form(const UrlPatternError& error) {
    std::string out = "UrlPatternError(";
    out += name_of(error.kind);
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
