#include "shell/backends/gtk/download_name.hpp"

#include <glib.h>

#include <algorithm>

#include "shell/backends/gtk/gobject_ref.hpp"

namespace vitrail::gtk {
namespace {

// NAME_MAX of the file systems the desktop writes to.
constexpr std::size_t longest_name = 255;
// An extension longer than this is part of the name, and is cut with it.
constexpr std::size_t longest_kept_extension = 16;

bool is_control(gunichar c) noexcept { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Valid UTF-8 with every control character replaced. A NUL is replaced before GLib sees it,
// since GLib takes it for an invalid byte.
std::string printable_utf8(std::string_view text) {
    std::string raw(text);
    std::replace(raw.begin(), raw.end(), '\0', '_');
    GCharPtr valid(g_utf8_make_valid(raw.data(), static_cast<gssize>(raw.size())));
    std::string out;
    for (const char* p = valid.get(); *p != '\0'; p = g_utf8_next_char(p)) {
        const char* next = g_utf8_next_char(p);
        if (is_control(g_utf8_get_char(p))) {
            out += '_';
        } else {
            out.append(p, next);
        }
    }
    return out;
}

std::string_view last_segment(std::string_view name) noexcept {
    const std::size_t separator = name.find_last_of("/\\");
    return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

std::string_view trimmed(std::string_view name) noexcept {
    const std::size_t first = name.find_first_not_of(". ");
    if (first == std::string_view::npos) return {};
    name.remove_prefix(first);
    return name.substr(0, name.find_last_not_of(' ') + 1);
}

// The longest start of `text` within `bytes` that ends between two characters.
std::string_view utf8_prefix(std::string_view text, std::size_t bytes) noexcept {
    if (text.size() <= bytes) return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return text.substr(0, bytes);
}

std::string within_limit(std::string_view name) {
    if (name.size() <= longest_name) return std::string(name);
    std::string_view extension;
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && name.size() - dot <= longest_kept_extension) {
        extension = name.substr(dot);
    }
    const std::string_view stem = name.substr(0, name.size() - extension.size());
    return std::string(utf8_prefix(stem, longest_name - extension.size())) + std::string(extension);
}

}  // namespace

std::string safe_download_name(std::string_view suggested) {
    const std::string printable = printable_utf8(suggested);
    const std::string name = within_limit(trimmed(last_segment(printable)));
    return name.empty() ? std::string(fallback_download_name) : name;
}

}  // namespace vitrail::gtk
