#pragma once
// Path names worked out by the platform's rules (POSIX on Linux; on Windows drive letters, UNC
// shares whose root is "\\server\share", and both slashes in, the backslash out), lexically:
// nothing here looks at the file system. The answers follow what page authors know from web
// tooling's path helpers: a trailing separator is kept by normalize and join and dropped by
// resolve, and an empty answer is ".".

#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace vitrail::modules::path_rules {

// The last name, without the trailing separators; without `extension` too when the name ends
// with it and is more than it.
std::string basename(std::string_view path, std::string_view extension = {});
// Everything before the last name.
std::string dirname(std::string_view path);
// The last name's extension from its last dot (".txt"), or "" when it has none.
std::string extname(std::string_view path);
// Whether the path starts at a top: "/a"; on Windows also "\\a" (the current drive's), but not
// "C:a" (the drive's current directory).
bool is_absolute(std::string_view path);
// "." and ".." taken out, separators made single (and the platform's own).
std::string normalize(std::string_view path);
// The parts one after another, then normalized.
std::string join(std::span<const std::string> parts);
// From the current directory through each part in turn, an absolute part starting afresh; the
// current directory is read, nothing else.
std::expected<std::string, std::string> resolve(std::span<const std::string> parts);
// `relative` joined to `directory` and normalized; an absolute `relative` is an error. Its ".."
// parts are taken out like any others, so the answer may lie outside `directory`: it names a path
// and guards none.
std::expected<std::string, std::string> joined_to(std::string_view directory,
                                                  std::string_view relative);

}  // namespace vitrail::modules::path_rules
