/*
 * Each WebKit download started in a web context becomes a Download record, owned by its window's
 * WindowDownloads. When WebKit asks for a destination, the record opens a non-modal save dialog.
 * On acceptance it sets the destination and adds a row to the window's download bar, and later
 * progress, failure and completion update that row. The record is destroyed through
 * WindowDownloads::forget when the dialog is refused or the person closes the row; state_ decides
 * which late signals still act.
 */
#include "shell/backends/gtk/downloads.hpp"

#include <algorithm>
#include <optional>

#include "shell/backends/gtk/download_name.hpp"
#include "shell/backends/gtk/download_words.hpp"
#include "shell/backends/gtk/gobject_ref.hpp"
#include "shell/backends/gtk/show_in_folder.hpp"
#include "shell/backends/gtk/web_view.hpp"
#include "shell/backends/gtk/window.hpp"

namespace vitrail::gtk {

// One download, from its save dialog to the person closing its row.
class Download {
public:
    Download(WindowDownloads& owner, WebKitDownload* download);
    ~Download();
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;

    // The person closed its row: the row goes now, the record right after.
    void dismiss();

private:
    // choosing lasts until the dialog answers and running until WebKit ends the transfer;
    // finished, failed and cancelled are final, and later progress or finish signals then change
    // nothing.
    enum class State { choosing, running, finished, failed, cancelled };

    static gboolean on_decide_destination(WebKitDownload*, gchar* suggested, gpointer self);
    static void on_dialog_response(GtkNativeDialog*, gint response, gpointer self);
    static void on_progress(GObject*, GParamSpec*, gpointer self);
    static void on_failed(WebKitDownload*, GError* error, gpointer self);
    static void on_finished(WebKitDownload*, gpointer self);
    static void on_row_response(GtkInfoBar*, gint response, gpointer self);

    void choose(const char* suggested);
    void save_to(ObjectRef<GFile> file);
    void fail(const GError& error);
    void close_dialog();
    void add_row();

    WindowDownloads& owner_;
    ObjectRef<WebKitDownload> download_;
    State state_ = State::choosing;
    ObjectRef<GtkFileChooserNative> dialog_{};  // while the person chooses
    ObjectRef<GFile> file_{};                   // what the person chose
    std::optional<DownloadRow> row_{};          // once the person chose, or it failed
};

namespace {

std::string display_name_of(GFile* file) {
    GCharPtr name(g_file_get_basename(file));
    // Gives an empty name when GIO has no basename; g_filename_display_name turns the file
    // system's bytes into UTF-8 for the row.
    return name ? GCharPtr(g_filename_display_name(name.get())).get() : std::string();
}

std::string_view reason_of(const GError& error, const DownloadWords& words) {
    // Two WebKit causes get the shell's own words; any other error shows its own message as it
    // stands.
    if (error.domain == WEBKIT_DOWNLOAD_ERROR) {
        if (error.code == WEBKIT_DOWNLOAD_ERROR_NETWORK) return words.connection_lost;
        if (error.code == WEBKIT_DOWNLOAD_ERROR_DESTINATION) return words.cannot_write;
    }
    return error.message;
}

// An idle callback that drops the dialog reference released from dialog_. Returning
// G_SOURCE_REMOVE makes it run once.
gboolean release_dialog(gpointer dialog) {
    g_object_unref(dialog);
    return G_SOURCE_REMOVE;
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
    WebKitWebView* widget = webkit_download_get_web_view(download);
    const WebView* web_view = widget != nullptr ? web_view_of(widget) : nullptr;
    // A download with no web view, from a web view the shell does not know, or from a window
    // without downloads is cancelled at once.
    if (web_view == nullptr || !web_view->window->downloads) {
        webkit_download_cancel(download);
        return;
    }
    web_view->window->downloads->start(download);
}

}  // namespace

Download::Download(WindowDownloads& owner, WebKitDownload* download)
    : owner_(owner), download_(share(download)) {
    g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), this);
    g_signal_connect(download, "notify::estimated-progress", G_CALLBACK(on_progress), this);
    g_signal_connect(download, "failed", G_CALLBACK(on_failed), this);
    g_signal_connect(download, "finished", G_CALLBACK(on_finished), this);
}

Download::~Download() {
    // Handlers are disconnected first, so the failure that the cancel below may raise never
    // reaches the record being destroyed.
    g_signal_handlers_disconnect_by_data(download_.get(), this);
    close_dialog();
    if (row_) g_signal_handlers_disconnect_by_data(row_->bar, this);
    // Only a transfer still waiting for a destination or still running is cancelled; a finished,
    // failed or cancelled one is left as it is.
    if (state_ == State::choosing || state_ == State::running) {
        webkit_download_cancel(download_.get());
    }
}

gboolean Download::on_decide_destination(WebKitDownload*, gchar* suggested, gpointer self) {
    static_cast<Download*>(self)->choose(suggested);
    return TRUE;  // the destination comes later, from the dialog; the transfer waits for it
}

void Download::choose(const char* suggested) {
    const DownloadWords& words = download_words();
    dialog_ =
        adopt(gtk_file_chooser_native_new(std::string(words.dialog_title).c_str(), owner_.window(),
                                          GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr));
    auto* chooser = GTK_FILE_CHOOSER(dialog_.get());
    // Not modal: the page stays usable while the person chooses, as it does while a download runs.
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog_.get()), FALSE);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_current_folder(chooser, download_folder().c_str());
    // The dialog opens in the download folder under the cleaned name, which keeps a server's path
    // segments and control characters out of it. A null suggestion offers "download".
    gtk_file_chooser_set_current_name(chooser,
                                      safe_download_name(suggested ? suggested : "").c_str());
    g_signal_connect(dialog_.get(), "response", G_CALLBACK(on_dialog_response), this);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog_.get()));
}

void Download::on_dialog_response(GtkNativeDialog* dialog, gint response, gpointer self) {
    auto* download = static_cast<Download*>(self);
    ObjectRef<GFile> file;
    if (response == GTK_RESPONSE_ACCEPT)
        file = adopt(gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog)));
    // GTK is still inside the dialog's own code while it answers, and the dialog has hidden
    // itself: it is let go of once that code has returned.
    g_signal_handlers_disconnect_by_data(dialog, self);
    // release() hands the reference to the idle callback, so dialog_ is empty and close_dialog
    // will not destroy this dialog a second time.
    g_idle_add(release_dialog, download->dialog_.release());
    if (file) return download->save_to(std::move(file));
    // Any answer but accept cancels. The state is set before the cancel so that fail ignores the
    // failure it raises, and forget destroys this record, so nothing may touch it afterwards.
    download->state_ = State::cancelled;
    webkit_download_cancel(download->download_.get());
    download->owner_.forget(*download);
}

void Download::save_to(ObjectRef<GFile> file) {
    file_ = std::move(file);
    state_ = State::running;
    add_row();
    // The dialog asked before an existing file was chosen; WebKit must not refuse it now.
    webkit_download_set_allow_overwrite(download_.get(), TRUE);
    // WebKit takes the destination as a URI, not a path.
    webkit_download_set_destination(download_.get(), GCharPtr(g_file_get_uri(file_.get())).get());
}

void Download::add_row() {
    std::string name;
    // The chosen file names the row. A download that fails before any choice uses the server's
    // suggested name, cleaned, or an empty name when there is no response.
    if (file_) {
        name = display_name_of(file_.get());
    } else if (WebKitURIResponse* response = webkit_download_get_response(download_.get())) {
        const char* suggested = webkit_uri_response_get_suggested_filename(response);
        name = safe_download_name(suggested != nullptr ? suggested : "");
    }
    row_ = add_download_row(owner_.bar(), name);
    g_signal_connect(row_->bar, "response", G_CALLBACK(on_row_response), this);
}

void Download::on_progress(GObject*, GParamSpec*, gpointer self) {
    auto* download = static_cast<Download*>(self);
    // While the dialog is open there is no row to update, and after the end the final text must
    // not be overwritten.
    if (download->state_ != State::running) return;
    WebKitURIResponse* response = webkit_download_get_response(download->download_.get());
    // A content length of 0 means unknown, and show_progress then pulses instead of filling the
    // bar.
    show_progress(*download->row_,
                  webkit_download_get_received_data_length(download->download_.get()),
                  response ? webkit_uri_response_get_content_length(response) : 0);
}

void Download::on_failed(WebKitDownload*, GError* error, gpointer self) {
    static_cast<Download*>(self)->fail(*error);
}

void Download::fail(const GError& error) {
    if (state_ == State::cancelled) return;  // our own cancel, when the person said no
    close_dialog();
    state_ = State::failed;
    // A failure while the dialog is still open closes the dialog, and still needs a row to say
    // why.
    if (!row_) add_row();
    const DownloadWords& words = download_words();
    show_failed(*row_, reason_of(error, words), error.message, words);
}

void Download::on_finished(WebKitDownload* download, gpointer self) {
    auto* record = static_cast<Download*>(self);
    if (record->state_ != State::running) return;  // failed or cancelled: said already
    record->state_ = State::finished;
    show_finished(*record->row_, webkit_download_get_received_data_length(download),
                  download_words());
}

void Download::on_row_response(GtkInfoBar*, gint response, gpointer self) {
    auto* download = static_cast<Download*>(self);
    // Show in folder needs the chosen file. The close button removes the row, and forget then
    // destroys this record, so nothing may follow it.
    if (response == show_in_folder_response && download->file_) {
        show_in_folder(download->file_.get(), download->owner_.window());
    } else if (response == GTK_RESPONSE_CLOSE) {
        download->dismiss();
        download->owner_.forget(*download);
    }
}

void Download::dismiss() {
    // Assumes row_ holds a row. Disconnecting before the row is destroyed keeps the destruction
    // from raising a response into this record.
    g_signal_handlers_disconnect_by_data(row_->bar, this);
    remove_download_row(owner_.bar(), *row_);
    row_.reset();
}

void Download::close_dialog() {
    // Does nothing once the dialog has answered, since dialog_ was released then.
    if (!dialog_) return;
    g_signal_handlers_disconnect_by_data(dialog_.get(), this);
    gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(dialog_.get()));
    dialog_.reset();
}

WindowDownloads::WindowDownloads(GtkWindow* window, GtkBox* layout)
    : window_(window), bar_(layout) {}

WindowDownloads::~WindowDownloads() = default;

void WindowDownloads::start(WebKitDownload* download) {
    // The record lives in downloads_ until forget. unique_ptr keeps its address fixed, and the
    // signal handlers rely on that address as their data.
    downloads_.push_back(std::make_unique<Download>(*this, download));
}

void WindowDownloads::forget(const Download& download) {
    // Destroys the matching record, so the caller must not use it afterwards; a record not in the
    // list changes nothing.
    std::erase_if(downloads_, [&](const auto& entry) { return entry.get() == &download; });
}

std::string download_folder() {
    const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
    // Falls back to the home folder when there is no download folder, or when it is not an
    // existing directory.
    if (folder != nullptr && g_file_test(folder, G_FILE_TEST_IS_DIR)) return folder;
    return g_get_home_dir();
}

void watch_downloads(WebKitWebContext* context) {
    // Every download in the context goes through on_download_started. No user data is passed,
    // since the window is found from the download's web view.
    g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), nullptr);
}

}  // namespace vitrail::gtk
