#pragma once
// The file name a download is first offered under in the save dialog. The name comes from the
// server (Content-Disposition) or the page (a link's `download`), so either may try to lead the
// file out of the folder the person chooses, to hide it, or to garble the dialog.

#include <string>
#include <string_view>

namespace vitrail::gtk {

// What stands when nothing of the suggested name is left.
inline constexpr std::string_view fallback_download_name = "download";

// The suggested name made into one plain file name: valid UTF-8 (an invalid byte becomes U+FFFD),
// only what follows its last '/' or '\', every control character (C0, DEL, C1) replaced by '_',
// without leading dots and spaces or trailing spaces, and at most 255 bytes (the file system's
// limit), cut before its extension.
std::string safe_download_name(std::string_view suggested);

}  // namespace vitrail::gtk
