#include "support/urlpattern/error.hpp"

#include <array>

namespace lumi::urlpattern {

std::string_view name_of(UrlPatternErrorKind kind) {
    static constexpr std::array<std::string_view, 8> names = {
        "invalid pattern char", "unexpected token",  "duplicate group name",
        "invalid regexp",       "regexp unavailable", "invalid component",
        "invalid base URL",     "missing protocol",
    };
    return names.at(static_cast<std::size_t>(kind));
}

std::string debug_form(const UrlPatternError& error) {
    std::string out = "UrlPatternError(";
    out += name_of(error.kind);
    out += ": ";
    // The detail quotes pattern text, which may hold control characters; the debug form stays
    // one line.
    for (char c : error.detail) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            static constexpr char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += ')';
    return out;
}

}  // namespace lumi::urlpattern
