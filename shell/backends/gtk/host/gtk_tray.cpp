/*
 * Turns each tray icon into an app indicator whose menu and picture the icon keeps current.
 * GtkTray watches the session bus for a tray host and creates GtkTrayIcon objects with numbered
 * item ids; each icon asks the tray whether it is shown. A picture goes from host::Image through a
 * pixbuf to a PNG in a new file. That file's directory becomes the indicator's icon theme path,
 * and its base name becomes the icon name.
 */
#include "shell/backends/gtk/host/gtk_tray.hpp"

#include <fcntl.h>
#include <glib/gstdio.h>
#include <libayatana-appindicator/app-indicator.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "shell/backends/gtk/gobject_ref.hpp"
#include "shell/backends/gtk/host/pixbuf.hpp"
#include "shell/main_thread.hpp"
#include "shell/modules/message.hpp"

namespace vitrail::gtk {
namespace {

// The name that a tray host of status notifier items owns on the session bus.
constexpr const char* tray_host_name = "org.kde.StatusNotifierWatcher";

// A menu with a reference of our own, so that it outlives the indicator's hold on it; destroyed
// (its items go) before the reference goes.
struct MenuRelease {
    // The menu is destroyed while our reference still keeps the object alive; the unref then drops
    // the reference that new_menu sank.
    void operator()(GtkWidget* menu) const noexcept {
        gtk_widget_destroy(menu);
        g_object_unref(menu);
    }
};

using OwnedMenu = std::unique_ptr<GtkWidget, MenuRelease>;

// Sinking the floating reference makes OwnedMenu its owner, so handing the menu to the indicator
// adds a hold without taking ours.
OwnedMenu new_menu() { return OwnedMenu(GTK_WIDGET(g_object_ref_sink(gtk_menu_new()))); }

// Loops because one write may take fewer bytes than asked. EINTR is retried; any other failure, or
// a write of zero bytes, ends with an error.
std::expected<void, std::string> write_all(int fd, const gchar* data, gsize size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return std::unexpected("the tray icon's picture cannot be written");
        data += written;
        size -= static_cast<gsize>(written);
    }
    return {};
}

class GtkTrayIcon final : public host::TrayIcon {
public:
    // The indicator starts with an empty menu and active status, so it is visible as soon as it is
    // made.
    GtkTrayIcon(const GtkTray& tray, MenuWidgets& widgets, const std::string& item_id,
                std::string own_directory)
        : tray_(tray),
          widgets_(widgets),
          menu_(new_menu()),
          indicator_(adopt(
              app_indicator_new(item_id.c_str(), "", APP_INDICATOR_CATEGORY_APPLICATION_STATUS))),
          own_directory_(std::move(own_directory)) {
        app_indicator_set_menu(indicator_.get(), GTK_MENU(menu_.get()));
        app_indicator_set_status(indicator_.get(), APP_INDICATOR_STATUS_ACTIVE);
    }

    // The indicator goes before the menu it holds.
    ~GtkTrayIcon() override {
        expect_main_thread();
        remove_picture();
    }

    bool shown() const override {
        expect_main_thread();
        return tray_.host_present();
    }

    std::expected<void, std::string> set_icon(const host::Image* icon) override {
        expect_main_thread();
        // Forgetting icon_ also keeps set_temp_dir from writing a picture again.
        if (icon == nullptr) {
            app_indicator_set_icon_full(indicator_.get(), "", "");
            remove_picture();
            icon_.reset();
            return {};
        }
        icon_ = *icon;
        return write_picture();
    }

    void set_menu(std::shared_ptr<host::MenuNode> menu) override {
        expect_main_thread();
        // The indicator gets the new menu before menu_ is replaced, so the old widgets are
        // destroyed only once nothing shows them. The empty Place gives no window and no shortcut
        // group, so of the predefined items only quit acts.
        OwnedMenu widget = new_menu();
        if (menu != nullptr) widgets_.fill(GTK_MENU_SHELL(widget.get()), menu, {});
        gtk_widget_show_all(widget.get());
        app_indicator_set_menu(indicator_.get(), GTK_MENU(widget.get()));
        menu_ = std::move(widget);
    }

    // Status notifier items as this library makes them carry no tooltip; it is kept for nothing.
    void set_tooltip(std::string_view) override { expect_main_thread(); }

    void set_title(std::string_view title) override {
        expect_main_thread();
        std::string text(title);
        app_indicator_set_title(indicator_.get(), text.c_str());
        app_indicator_set_label(indicator_.get(), text.c_str(), "");
    }

    void set_visible(bool visible) override {
        expect_main_thread();
        app_indicator_set_status(
            indicator_.get(), visible ? APP_INDICATOR_STATUS_ACTIVE : APP_INDICATOR_STATUS_PASSIVE);
    }

    // The tray host opens a status notifier item's menu on a click of either button.
    void set_menu_on_left_click(bool) override {}

    std::expected<void, std::string> set_temp_dir(std::string_view path) override {
        expect_main_thread();
        std::string directory(path);
        // An empty path returns to the shell's own directory. A bad path leaves the current choice
        // unchanged.
        if (!directory.empty() && (!g_path_is_absolute(directory.c_str()) ||
                                   !g_file_test(directory.c_str(), G_FILE_TEST_IS_DIR)))
            return std::unexpected(
                "the tray icon directory must be the absolute path of an "
                "existing directory");
        chosen_directory_ = std::move(directory);
        // With an icon set, it is written again into the newly chosen directory, and the old file
        // goes once that succeeds.
        if (!icon_) return {};
        return write_picture();
    }

private:
    const std::string& directory() const {
        return chosen_directory_.empty() ? own_directory_ : chosen_directory_;
    }

    // Writes the picture under a new name, so that the tray host cannot show one it cached, into a
    // file made for it alone: nothing that is there already is written over.
    std::expected<void, std::string> write_picture() {
        // Only the shell's own directory is made here, private to the user; a chosen one was
        // checked to exist.
        if (chosen_directory_.empty()) g_mkdir_with_parents(own_directory_.c_str(), 0700);
        GCharPtr file(g_build_filename(directory().c_str(), "tray-XXXXXX.png", nullptr));
        // Replaces XXXXXX in `file` in place with a name no file had, so `file` then holds the
        // real path.
        int fd = g_mkstemp_full(file.get(), O_RDWR | O_CLOEXEC, 0600);
        if (fd < 0)
            return std::unexpected("the tray icon's picture cannot be written in its directory");
        g_autofree gchar* png = nullptr;
        gsize size = 0;
        g_autoptr(GError) error = nullptr;
        const bool encoded = gdk_pixbuf_save_to_buffer(pixbuf_from_image(*icon_).get(), &png, &size,
                                                       "png", &error, nullptr) != FALSE;
        auto written = encoded ? write_all(fd, png, size)
                               : std::unexpected(modules::message(
                                     "the tray icon's picture cannot be encoded: ",
                                     error != nullptr ? error->message : "no reason given"));
        ::close(fd);
        if (!written) {
            g_unlink(file.get());
            return written;
        }
        // The old picture goes only after the new one is complete, so a failed write leaves the
        // old one showing.
        remove_picture();
        picture_ = file.get();
        GCharPtr name(g_path_get_basename(file.get()));
        // Cuts the four characters of ".png", so "tray-a1B2c3.png" becomes the icon name
        // "tray-a1B2c3".
        name.get()[std::string_view(name.get()).size() - 4] = '\0';  // without ".png"
        app_indicator_set_icon_theme_path(indicator_.get(), directory().c_str());
        app_indicator_set_icon_full(indicator_.get(), name.get(), "");
        return {};
    }

    void remove_picture() {
        if (picture_.empty()) return;
        g_unlink(picture_.c_str());
        picture_.clear();
    }

    const GtkTray& tray_;
    MenuWidgets& widgets_;
    OwnedMenu menu_;
    ObjectRef<AppIndicator> indicator_;
    std::string own_directory_;
    std::string chosen_directory_;
    std::optional<host::Image> icon_;
    std::string picture_;  // the file the indicator shows
};

}  // namespace

// The bus callbacks get `this` and run from the main loop, which is the only place host_present_
// changes.
GtkTray::GtkTray(MenuWidgets& widgets, std::string identifier)
    : widgets_(widgets),
      identifier_(std::move(identifier)),
      watch_(g_bus_watch_name(G_BUS_TYPE_SESSION, tray_host_name, G_BUS_NAME_WATCHER_FLAGS_NONE,
                              on_host_appeared, on_host_vanished, this, nullptr)) {}

GtkTray::~GtkTray() { g_bus_unwatch_name(watch_); }

void GtkTray::on_host_appeared(GDBusConnection*, const gchar*, const gchar*, gpointer self) {
    static_cast<GtkTray*>(self)->host_present_ = true;
}

void GtkTray::on_host_vanished(GDBusConnection*, const gchar*, gpointer self) {
    static_cast<GtkTray*>(self)->host_present_ = false;
}

// The host tells nothing of an item's own use, so the name goes unused.
std::unique_ptr<host::TrayIcon> GtkTray::create(host::TrayIconName) {
    expect_main_thread();
    GCharPtr own_directory(
        g_build_filename(g_get_user_runtime_dir(), identifier_.c_str(), "tray-icons", nullptr));
    // The counter gives each icon its own item id, with 1 for the first and 2 for the next. All
    // icons share the directory identifier_/tray-icons below the user runtime directory.
    return std::make_unique<GtkTrayIcon>(
        *this, widgets_, modules::message(identifier_, "-tray-", ++made_), own_directory.get());
}

}  // namespace vitrail::gtk
