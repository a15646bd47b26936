/*
 * Picks a page's content type in three steps. A known extension of the key wins; otherwise the
 * first bytes, past leading whitespace, are matched against known signatures; otherwise all the
 * bytes are judged to be text or binary. Both tables share one entry shape, and a match's text
 * flag decides whether the UTF-8 charset is appended.
 */
#include "shell/own_pages/content_type.hpp"

#include <algorithm>
#include <array>

#include "support/text/ascii.hpp"
#include "support/text/utf8.hpp"

namespace vitrail {
namespace {

struct KnownType {
    std::string_view name;  // an extension, or a signature of the first bytes
    std::string_view type;
    bool text;
};

constexpr std::array extension_types{
    KnownType{"html", "text/html", true},
    KnownType{"htm", "text/html", true},
    KnownType{"css", "text/css", true},
    KnownType{"js", "text/javascript", true},
    KnownType{"mjs", "text/javascript", true},
    KnownType{"json", "application/json", true},
    KnownType{"txt", "text/plain", true},
    KnownType{"svg", "image/svg+xml", true},
    KnownType{"xml", "application/xml", true},
    KnownType{"wasm", "application/wasm", false},
    KnownType{"png", "image/png", false},
    KnownType{"jpg", "image/jpeg", false},
    KnownType{"jpeg", "image/jpeg", false},
    KnownType{"gif", "image/gif", false},
    KnownType{"webp", "image/webp", false},
    KnownType{"avif", "image/avif", false},
    KnownType{"ico", "image/vnd.microsoft.icon", false},
    KnownType{"woff", "font/woff", false},
    KnownType{"woff2", "font/woff2", false},
    KnownType{"ttf", "font/ttf", false},
    KnownType{"otf", "font/otf", false},
    KnownType{"mp3", "audio/mpeg", false},
    KnownType{"wav", "audio/wav", false},
    KnownType{"mp4", "video/mp4", false},
    KnownType{"webm", "video/webm", false},
    KnownType{"pdf", "application/pdf", false},
};

// Signatures compared case-insensitively for the markup ones; binary ones are exact anyway.
constexpr std::array signature_types{
    KnownType{"<!doctype html", "text/html", true},
    KnownType{"<html", "text/html", true},
    KnownType{"<svg", "image/svg+xml", true},
    KnownType{"\x89PNG\r\n\x1a\n", "image/png", false},
    KnownType{"\xff\xd8\xff", "image/jpeg", false},
    KnownType{"GIF8", "image/gif", false},
    KnownType{"%PDF-", "application/pdf", false},
    KnownType{std::string_view("\0asm", 4), "application/wasm", false},
};

using lumi::text::equal_ignoring_ascii_case;

std::string with_charset(const KnownType& known) {
    std::string type(known.type);
    if (known.text) type += "; charset=utf-8";
    return type;
}

// Only a dot after the last slash starts an extension. "/v1.2/readme" has none, while "/app.JS"
// matches "js" ignoring case and yields "text/javascript; charset=utf-8". A trailing dot gives an
// empty extension, which matches no entry.
const KnownType* type_of_extension(std::string_view key) {
    const std::size_t dot = key.rfind('.');
    if (dot == std::string_view::npos || key.find('/', dot) != std::string_view::npos) {
        return nullptr;
    }
    const std::string_view extension = key.substr(dot + 1);
    for (const KnownType& known : extension_types) {
        if (equal_ignoring_ascii_case(known.name, extension)) return &known;
    }
    return nullptr;
}

const KnownType* type_of_signature(std::string_view head) {
    for (const KnownType& known : signature_types) {
        if (head.size() >= known.name.size() &&
            equal_ignoring_ascii_case(known.name, head.substr(0, known.name.size()))) {
            return &known;
        }
    }
    return nullptr;
}

// Any byte below 0x20 other than tab, line feed, carriage return or form feed marks the data as
// binary; otherwise the bytes must also be well-formed UTF-8.
bool looks_like_text(std::string_view bytes) {
    const bool has_control = std::ranges::any_of(bytes, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f';
    });
    return !has_control && lumi::text::is_well_formed_utf8(bytes);
}

}  // namespace

std::string content_type_of(std::string_view key, std::span<const std::uint8_t> bytes) {
    // The extension is decided from the key alone, before the bytes are looked at, so a ".png" key
    // holding HTML is still sent as an image.
    if (const KnownType* known = type_of_extension(key)) return with_charset(*known);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Signatures are looked for only within the first 512 bytes, and leading whitespace is skipped
    // inside that window, so a page that opens with a newline and spaces before "<!DOCTYPE html"
    // is still HTML. If all 512 bytes are whitespace, the head is empty and no signature matches.
    std::string_view head = text.substr(0, 512);
    const std::size_t start = head.find_first_not_of(" \t\r\n\f");
    head = start == std::string_view::npos ? std::string_view{} : head.substr(start);
    if (const KnownType* known = type_of_signature(head)) return with_charset(*known);
    // Unlike the signature step, the text test reads every byte, not just the first 512.
    return looks_like_text(text) ? "text/plain; charset=utf-8" : "application/octet-stream";
}

}  // namespace vitrail
