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
#include "shell/modules/message.hpp"

namespace vitrail::gtk {
namespace {

// Made with a reference of our own, so that the menu outlives the indicator's hold on it.
GtkWidget* new_menu() { return GTK_WIDGET(g_object_ref_sink(gtk_menu_new())); }

void release_menu(GtkWidget* menu) {
    gtk_widget_destroy(menu);
    g_object_unref(menu);
}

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
    GtkTrayIcon(MenuWidgets& widgets, const std::string& item_id, std::string own_directory)
        : widgets_(widgets),
          indicator_(
              app_indicator_new(item_id.c_str(), "", APP_INDICATOR_CATEGORY_APPLICATION_STATUS)),
          menu_(new_menu()),
          own_directory_(std::move(own_directory)) {
        app_indicator_set_menu(indicator_.get(), GTK_MENU(menu_));
        app_indicator_set_status(indicator_.get(), APP_INDICATOR_STATUS_ACTIVE);
    }

    ~GtkTrayIcon() override {
        remove_picture();
        indicator_.reset();
        release_menu(menu_);
    }

    bool shown() const override { return tray_host_present(); }

    std::expected<void, std::string> set_icon(const host::Image* icon) override {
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
        GtkWidget* widget = new_menu();
        if (menu != nullptr) widgets_.fill(GTK_MENU_SHELL(widget), menu, {});
        gtk_widget_show_all(widget);
        app_indicator_set_menu(indicator_.get(), GTK_MENU(widget));
        release_menu(std::exchange(menu_, widget));
    }

    // Status notifier items as this library makes them carry no tooltip; it is kept for nothing.
    void set_tooltip(std::string_view) override {}

    void set_title(std::string_view title) override {
        std::string text(title);
        app_indicator_set_title(indicator_.get(), text.c_str());
        app_indicator_set_label(indicator_.get(), text.c_str(), "");
    }

    void set_visible(bool visible) override {
        app_indicator_set_status(
            indicator_.get(), visible ? APP_INDICATOR_STATUS_ACTIVE : APP_INDICATOR_STATUS_PASSIVE);
    }

    std::expected<void, std::string> set_temp_dir(std::string_view path) override {
        std::string directory(path);
        if (!directory.empty() && (!g_path_is_absolute(directory.c_str()) ||
                                   !g_file_test(directory.c_str(), G_FILE_TEST_IS_DIR)))
            return std::unexpected(
                "the tray icon directory must be the absolute path of an "
                "existing directory");
        chosen_directory_ = std::move(directory);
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
        if (chosen_directory_.empty()) g_mkdir_with_parents(own_directory_.c_str(), 0700);
        GCharPtr file(g_build_filename(directory().c_str(), "tray-XXXXXX.png", nullptr));
        int fd = g_mkstemp_full(file.get(), O_RDWR | O_CLOEXEC, 0600);
        if (fd < 0)
            return std::unexpected("the tray icon's picture cannot be written in its directory");
        gchar* png_bytes = nullptr;
        gsize size = 0;
        const bool encoded = gdk_pixbuf_save_to_buffer(pixbuf_from_image(*icon_).get(), &png_bytes,
                                                       &size, "png", nullptr, nullptr);
        const GCharPtr png(png_bytes);
        auto written = encoded ? write_all(fd, png.get(), size)
                               : std::unexpected("the tray icon's picture cannot be encoded");
        ::close(fd);
        if (!written) {
            g_unlink(file.get());
            return written;
        }
        remove_picture();
        picture_ = file.get();
        GCharPtr name(g_path_get_basename(file.get()));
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

    MenuWidgets& widgets_;
    ObjectRef<AppIndicator> indicator_;
    GtkWidget* menu_;
    std::string own_directory_;
    std::string chosen_directory_;
    std::optional<host::Image> icon_;
    std::string picture_;  // the file the indicator shows
};

}  // namespace

bool tray_host_present() {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr) return false;
    ObjectRef<GDBusConnection> connection(bus);
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", g_variant_new("(s)", "org.kde.StatusNotifierWatcher"),
        G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
    if (reply == nullptr) return false;
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}

std::unique_ptr<host::TrayIcon> GtkTray::create() {
    GCharPtr own_directory(
        g_build_filename(g_get_user_runtime_dir(), identifier_.c_str(), "tray-icons", nullptr));
    return std::make_unique<GtkTrayIcon>(widgets_, modules::message(identifier_, "-tray-", ++made_),
                                         own_directory.get());
}

}  // namespace vitrail::gtk
