#pragma once
// Paths of the configuration are made from UTF-8 texts, the same way on every system.

#include <filesystem>
#include <string>
#include <string_view>

namespace vitrail::config {

inline std::filesystem::path path_from_text(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string text_of_path(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace vitrail::config
