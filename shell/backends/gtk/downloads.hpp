#pragma once
// Downloads asked for by a page (a link with `download`, a response with
// `Content-Disposition: attachment`), from the maker's frames or any other: the person decides.
// Each opens the desktop's save dialog, transient for the page's window, in the user's download
// folder with the suggested name made safe (download_name.hpp); an existing file is written over
// only once the dialog's own confirmation has been given. Confirming saves the download there,
// cancelling cancels it. While it runs and once it has ended or failed, the window's download bar
// says so (download_bar.hpp). Nothing here waits: the dialog, the transfer and the file manager
// all answer through the loop.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/backends/gtk/download_bar.hpp"

namespace vitrail::gtk {

class Download;

// The downloads of one window, and its bar. When the window goes, whatever is still being chosen
// or transferred is cancelled: no file is written that no window tells of.
class WindowDownloads {
public:
    WindowDownloads(GtkWindow* window, GtkBox* layout);
    ~WindowDownloads();
    WindowDownloads(const WindowDownloads&) = delete;
    WindowDownloads& operator=(const WindowDownloads&) = delete;

    // A download of the window's page has started: the save dialog opens once its response says
    // what it is.
    void start(WebKitDownload* download);

    GtkWindow* window() const noexcept { return window_; }
    const DownloadBar& bar() const noexcept { return bar_; }

    // The download is over for the person (cancelled in the dialog, or its row closed).
    void forget(const Download& download);

private:
    GtkWindow* window_;  // held by GTK; this lives no longer than it
    DownloadBar bar_;
    std::vector<std::unique_ptr<Download>> downloads_;
};

// Where the save dialog opens: the user's download folder, or the home folder where that is not
// set or is no folder.
std::string download_folder();

// Hands every download of the context's web views to their window; a download that no window of
// the shell asked for is cancelled.
void watch_downloads(WebKitWebContext* context);

}  // namespace vitrail::gtk
