#include "shell/modules/path/path_rules.hpp"

#include <filesystem>
#include <system_error>

namespace vitrail::modules::path_rules {
namespace {

namespace fs = std::filesystem;

fs::path from_text(std::string_view text) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string to_text(const fs::path& path) {
    std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The path without trailing separators; a root stays as it is.
fs::path without_trailing_separators(fs::path path) {
    while (path.has_relative_path() && path.filename().empty()) path = path.parent_path();
    return path;
}

fs::path tidy(const fs::path& path, bool keep_trailing_separator) {
    if (path.empty()) return ".";
    fs::path normal = path.lexically_normal();
    // A root alone: "//" is "/".
    if (!normal.has_relative_path()) return normal.has_root_path() ? normal.root_path() : ".";
    if (!keep_trailing_separator) normal = without_trailing_separators(normal);
    return normal;
}

bool has_trailing_separator(const fs::path& path) {
    return path.has_relative_path() && path.filename().empty();
}

}  // namespace

std::string basename(std::string_view path, std::string_view extension) {
    fs::path stripped = without_trailing_separators(from_text(path));
    if (!stripped.has_relative_path()) return {};
    std::string name = to_text(stripped.filename());
    if (!extension.empty() && name.size() > extension.size() && name.ends_with(extension))
        name.resize(name.size() - extension.size());
    return name;
}

std::string dirname(std::string_view path) {
    fs::path stripped = without_trailing_separators(from_text(path));
    if (!stripped.has_relative_path()) return stripped.empty() ? "." : to_text(stripped);
    fs::path parent = stripped.parent_path();
    return parent.empty() ? "." : to_text(parent);
}

std::string extname(std::string_view path) {
    fs::path stripped = without_trailing_separators(from_text(path));
    if (!stripped.has_relative_path()) return {};
    return to_text(stripped.filename().extension());
}

bool is_absolute(std::string_view path) { return from_text(path).is_absolute(); }

std::string normalize(std::string_view path) {
    fs::path parsed = from_text(path);
    return to_text(tidy(parsed, has_trailing_separator(parsed)));
}

std::string join(std::span<const std::string> parts) {
    // Concatenated, not appended: an absolute part does not start afresh here.
    std::string text;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!text.empty()) text += '/';
        text += part;
    }
    fs::path joined = from_text(text);
    return to_text(tidy(joined, has_trailing_separator(joined)));
}

std::expected<std::string, std::string> resolve(std::span<const std::string> parts) {
    std::error_code error;
    fs::path resolved = fs::current_path(error);
    if (error) return std::unexpected("the current directory is not known");
    for (const std::string& part : parts)
        if (!part.empty()) resolved /= from_text(part);
    return to_text(tidy(resolved, false));
}

std::expected<std::string, std::string> joined_to(std::string_view directory,
                                                  std::string_view relative) {
    fs::path tail = from_text(relative);
    if (tail.has_root_path()) return std::unexpected("the path must be relative");
    return to_text(tidy(from_text(directory) / tail, false));
}

}  // namespace vitrail::modules::path_rules
