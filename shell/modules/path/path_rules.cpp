#include "shell/modules/path/path_rules.hpp"

#include <filesystem>
#include <system_error>

#include "support/text/ascii.hpp"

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

bool is_separator(char c) {
    return c == '/' || (fs::path::preferred_separator == '\\' && c == '\\');
}

// A path as its root, which ".." never leaves and which has no name of its own ("/"; on Windows
// "C:\", "C:", "\" or a share "\\server\share\"), and the names after it. The filesystem library
// knows a share's server but not the share as part of the root, and loses the server's leading
// separators when it normalizes, so a share is split off here.
struct Split {
    std::string root;  // as the path writes it
    fs::path rest;
    bool rooted = false;  // the root starts at a top: a directory, not a drive's current one
};

std::size_t share_root_length(std::string_view text) {
    if (fs::path::preferred_separator != '\\' || text.size() < 3 || !is_separator(text[0]) ||
        !is_separator(text[1]) || is_separator(text[2]))
        return 0;
    std::size_t at = 2;
    for (int name = 0; name < 2; ++name) {  // the server, then the share
        while (at < text.size() && !is_separator(text[at])) ++at;
        if (name == 0 && at < text.size()) ++at;
    }
    return at < text.size() ? at + 1 : at;  // with the separator after the share
}

Split split(std::string_view text) {
    if (std::size_t length = share_root_length(text))
        return {std::string(text.substr(0, length)), from_text(text.substr(length)), true};
    const fs::path path = from_text(text);
    return {to_text(path.root_path()), path.relative_path(), path.has_root_directory()};
}

// "C:", "\\server\share", or nothing: what a rooted part without one keeps of the path so far.
std::string root_name(const Split& parts) {
    if (share_root_length(parts.root) != 0)
        return parts.rooted && is_separator(parts.root.back())
                   ? parts.root.substr(0, parts.root.size() - 1)
                   : parts.root;
    return to_text(from_text(parts.root).root_name());
}

std::string separator_after(std::string_view path) {
    return path.empty() || is_separator(path.back()) ? "" : "/";
}

// The path so far continued by one part. A part with a drive or share of its own starts afresh,
// but for one without its top on the drive so far ("C:x"), which is appended; a top alone keeps
// the drive or share so far ("\\x"); any other part is appended.
std::string continued(const std::string& so_far, const std::string& part) {
    const Split next = split(part);
    const std::string name = root_name(next);
    const std::string current = root_name(split(so_far));
    // Drive letters and server names are the same in either case.
    if (!name.empty() && (next.rooted || !lumi::text::equal_ignoring_ascii_case(name, current)))
        return part;
    if (next.rooted) return current + part;
    return so_far + separator_after(so_far) + to_text(next.rest);
}

// The root with the platform's own separators.
std::string preferred(std::string root) {
    for (char& c : root)
        if (is_separator(c)) c = static_cast<char>(fs::path::preferred_separator);
    return root;
}

// The path without trailing separators; a root stays as it is.
fs::path without_trailing_separators(fs::path path) {
    while (path.has_relative_path() && path.filename().empty()) path = path.parent_path();
    return path;
}

bool has_trailing_separator(std::string_view text) {
    return !split(text).rest.empty() && is_separator(text.back());
}

std::string tidy(std::string_view text, bool keep_trailing_separator) {
    const Split parts = split(text);
    fs::path rest = parts.rest;
    // Below a top, ".." at the start leads nowhere and goes.
    if (parts.rooted)
        rest = (fs::path(std::string(1, char(fs::path::preferred_separator))) / rest)
                   .lexically_normal()
                   .relative_path();
    else
        rest = rest.lexically_normal();
    if (!keep_trailing_separator) rest = without_trailing_separators(rest);
    if (rest.empty() || rest == ".") return parts.root.empty() ? "." : preferred(parts.root);
    return preferred(parts.root) + to_text(rest);
}

std::string tidy_path(const fs::path& path, bool keep_trailing_separator) {
    return tidy(to_text(path), keep_trailing_separator);
}

}  // namespace

std::string basename(std::string_view path, std::string_view extension) {
    fs::path stripped = without_trailing_separators(split(path).rest);
    if (stripped.empty()) return {};
    std::string name = to_text(stripped.filename());
    if (!extension.empty() && name.size() > extension.size() && name.ends_with(extension))
        name.resize(name.size() - extension.size());
    return name;
}

std::string dirname(std::string_view path) {
    const Split parts = split(path);
    fs::path parent = without_trailing_separators(parts.rest).parent_path();
    if (!parent.empty()) return parts.root + to_text(parent);
    return parts.root.empty() ? "." : parts.root;
}

std::string extname(std::string_view path) {
    fs::path stripped = without_trailing_separators(split(path).rest);
    if (stripped.empty()) return {};
    return to_text(stripped.filename().extension());
}

bool is_absolute(std::string_view path) { return split(path).rooted; }

std::string normalize(std::string_view path) { return tidy(path, has_trailing_separator(path)); }

std::string join(std::span<const std::string> parts) {
    // Concatenated, not appended: an absolute part does not start afresh here.
    std::string text;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!text.empty()) text += '/';
        text += part;
    }
    return tidy(text, has_trailing_separator(text));
}

std::expected<std::string, std::string> resolve(std::span<const std::string> parts) {
    std::error_code error;
    std::string resolved = to_text(fs::current_path(error));
    if (error) return std::unexpected("the current directory is not known");
    for (const std::string& part : parts)
        if (!part.empty()) resolved = continued(resolved, part);
    // A part on another drive without its top ("D:x") starts from that drive's current
    // directory, which the system keeps.
    if (!split(resolved).rooted) resolved = to_text(fs::absolute(from_text(resolved), error));
    if (error) return std::unexpected("the current directory is not known");
    return tidy(resolved, false);
}

std::expected<std::string, std::string> joined_to(std::string_view directory,
                                                  std::string_view relative) {
    fs::path tail = from_text(relative);
    if (tail.has_root_path()) return std::unexpected("the path must be relative");
    return tidy_path(from_text(directory) / tail, false);
}

}  // namespace vitrail::modules::path_rules
