#pragma once
// The words of the shell's own download interface: the save dialog's title and the download bar.
// The client speaks French and English; these follow the desktop's language, as the dialog's own
// buttons do, in French where its first language is French and in English elsewhere.

#include <string_view>

namespace vitrail::gtk {

struct DownloadWords {
    std::string_view dialog_title;
    std::string_view downloaded;      // before the file's size, once it is all there
    std::string_view failed;          // before the reason
    std::string_view show_in_folder;  // the button of a finished download
    std::string_view connection_lost;
    std::string_view cannot_write;
};

inline constexpr DownloadWords english_download_words{
    .dialog_title = "Save download",
    .downloaded = "Downloaded",
    .failed = "Download failed: ",
    .show_in_folder = "Show in folder",
    .connection_lost = "the connection was lost",
    .cannot_write = "the file could not be written",
};

inline constexpr DownloadWords french_download_words{
    .dialog_title = "Enregistrer le téléchargement",
    .downloaded = "Téléchargé",
    .failed = "Échec du téléchargement\u00a0: ",
    .show_in_folder = "Afficher dans le dossier",
    .connection_lost = "la connexion a été interrompue",
    .cannot_write = "le fichier n’a pas pu être écrit",
};

// The words for a desktop whose languages, most wanted first, are `languages` (as
// g_get_language_names gives them: "fr_FR.UTF-8", ..., "C").
const DownloadWords& download_words_for(const char* const* languages) noexcept;

// The words for this desktop.
const DownloadWords& download_words() noexcept;

}  // namespace vitrail::gtk
