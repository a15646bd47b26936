#pragma once
// The window's own bar above its page that tells of its downloads, one row each: the file's
// name, then its progress while it runs, "Show in folder" once it is all there, or why it
// failed. The bar is hidden while it has no row. Its widgets belong to the window's layout: a
// row's pointers hold while the window lives, and are let go of, never destroyed, when it goes.

#include <gtk/gtk.h>

#include <cstdint>
#include <string>

#include "shell/backends/gtk/download_words.hpp"

namespace vitrail::gtk {

// The response of a row's "Show in folder" button; its close button answers GTK_RESPONSE_CLOSE.
inline constexpr int show_in_folder_response = 1;

class DownloadBar {
public:
    // Packs the bar into the window's layout above the page: after the web view, from the end.
    explicit DownloadBar(GtkBox* layout);

    GtkBox* rows() const noexcept { return rows_; }

private:
    GtkBox* rows_;  // held by the layout
};

struct DownloadRow {
    GtkInfoBar* bar = nullptr;  // held by the download bar
    GtkLabel* status = nullptr;
    GtkProgressBar* progress = nullptr;
};

// A row for the download saved as `name`, at the bottom of the bar, which is shown.
DownloadRow add_download_row(const DownloadBar& bar, const std::string& name);

// `received` bytes of `total` (0 when the server did not say).
void show_progress(const DownloadRow& row, std::uint64_t received, std::uint64_t total);
void show_finished(const DownloadRow& row, std::uint64_t size, const DownloadWords& words);
// `reason` in the row, and WebKit's own message where the pointer rests on it.
void show_failed(const DownloadRow& row, std::string_view reason, const char* detail,
                 const DownloadWords& words);

// Takes the row out of the bar, and hides the bar once it has no row.
void remove_download_row(const DownloadBar& bar, const DownloadRow& row);

}  // namespace vitrail::gtk
