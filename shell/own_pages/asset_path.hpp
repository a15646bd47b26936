#pragma once
// Turning the address of a request for the application's own pages into the key of a page.
// Only keys come out of here: whatever a path holds ("..", encoded separators, NUL bytes),
// it is only ever compared with the keys of the asset source, never used as a file name.

#include <string>
#include <string_view>

namespace vitrail {

// The origin under which the shell serves the application's own pages, and its two parts.
inline constexpr std::string_view own_pages_origin = "lumidraft://localhost";
inline constexpr std::string_view own_pages_scheme =
    own_pages_origin.substr(0, own_pages_origin.find(':'));
inline constexpr std::string_view own_pages_host =
    own_pages_origin.substr(own_pages_origin.find("://") + 3);

// The page path of a request's address: cut at the first "?" or "#"; what follows `origin`
// (nothing for another origin); one trailing "/" removed; percent-decoded and read as UTF-8;
// "index.html" when empty, else without one leading "/". A backend that serves its own pages
// under another origin (the Windows one) names it.
std::string asset_path_of_address(std::string_view address,
                                  std::string_view origin = own_pages_origin);

// The address of an application path below `origin`, parsed as an address there, so that
// nothing the path holds ("..", leading or back slashes) can lead out of the origin.
std::string own_page_address(std::string_view origin, std::string_view path);

// "/" followed by the path's parts joined by "/"; empty parts and "." are left out, every other
// part (".." too) stays as it is, so a path can only name keys, never climb out of them.
std::string asset_key_of_path(std::string_view path);

}  // namespace vitrail
