#pragma once
// The quoted form of a text inside an error's debug form: one line that reads back unambiguously,
// whatever bytes the text holds.

#include <cstddef>
#include <string>
#include <string_view>

#include "support/text/ascii.hpp"

namespace lumi::text {

// Appends `text` in double quotes; quotes and backslashes are escaped, and control and non-ASCII
// bytes are written as \xNN.
inline void append_quoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            out += "\\x";
            out += lower_hex_digits[byte >> 4];
            out += lower_hex_digits[byte & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}

// `text` in double quotes, escaped as append_quoted does.
inline std::string quoted(std::string_view text) {
    std::string out;
    append_quoted(out, text);
    return out;
}

// The debug form of an error found at a byte position of a text:
// <type> { kind: <kind>, position: <position>, <field>: "<text>" }
inline std::string positioned_error_form(std::string_view type, std::string_view kind,
                                         std::size_t position, std::string_view field,
                                         std::string_view text) {
    std::string out(type);
    out += " { kind: ";
    out += kind;
    out += ", position: ";
    out += std::to_string(position);
    out += ", ";
    out += field;
    out += ": ";
    append_quoted(out, text);
    out += " }";
    return out;
}

}  // namespace lumi::text
