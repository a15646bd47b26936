/*
 * Picks French or English download words from the desktop's first language name only.
 */
#include "shell/backends/gtk/download_words.hpp"

#include <glib.h>

namespace vitrail::gtk {

const DownloadWords& download_words_for(const char* const* languages) noexcept {
    const std::string_view first =
        languages != nullptr && languages[0] != nullptr ? languages[0] : "";
    // "fr", "fr_FR", "fr.UTF-8" and "fr@euro" match; "fra" and "fr-FR" do not. A null or empty
    // list gives English.
    const bool french = first == "fr" || first.starts_with("fr_") || first.starts_with("fr.") ||
                        first.starts_with("fr@");
    return french ? french_download_words : english_download_words;
}

const DownloadWords& download_words() noexcept {
    return download_words_for(g_get_language_names());
}

}  // namespace vitrail::gtk
