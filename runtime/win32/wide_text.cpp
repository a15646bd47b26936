/*
 * Converts between UTF-8 and UTF-16 with the system calls, each in two passes: one to learn the
 * length and one to write. The strict forms pass the system's invalid-character flag and give
 * nothing when the length query fails, while the lenient forms turn any failure into an empty
 * text.
 */
#include "runtime/win32/wide_text.hpp"

#include <windows.h>

namespace lumi::rt::win32 {
namespace {

// The two calls of one conversion: the length, then the text.
std::optional<std::wstring> widen(std::string_view utf8, DWORD flags) {
    // Empty input answers empty at once, so a zero length from the query always means failure.
    if (utf8.empty()) return std::wstring();
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, nullptr, 0);
    // With the strict flag, ill-formed input makes the query return 0, and so the result is
    // nothing.
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, wide.data(), length);
    return wide;
}

std::optional<std::string> narrow(std::wstring_view utf16, DWORD flags) {
    if (utf16.empty()) return std::string();
    const int size = static_cast<int>(utf16.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, flags, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::nullopt;
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, flags, utf16.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

}  // namespace

std::optional<std::wstring> utf8_to_utf16_strict(std::string_view utf8) {
    return widen(utf8, MB_ERR_INVALID_CHARS);
}

std::wstring utf8_to_utf16(std::string_view utf8) {
    return widen(utf8, 0).value_or(std::wstring());
}

std::string utf16_to_utf8(std::wstring_view utf16) {
    return narrow(utf16, 0).value_or(std::string());
}

std::optional<std::string> utf16_to_utf8_strict(std::wstring_view utf16) {
    return narrow(utf16, WC_ERR_INVALID_CHARS);
}

}  // namespace lumi::rt::win32
