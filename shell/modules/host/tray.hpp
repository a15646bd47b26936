#pragma once
// Status icons in the desktop's tray. The tray module keeps each icon's settings; the host shows
// them. A tray icon exists as the page's resource also where no tray host runs to show it.

#include <expected>
#include <memory>
#include <string>
#include <string_view>

#include "shell/modules/host/images.hpp"
#include "shell/modules/host/menus.hpp"

namespace vitrail::host {

class TrayIcon {
public:
    // Takes the icon off the desktop.
    virtual ~TrayIcon() = default;
    // Whether a tray host of the desktop shows the icon.
    virtual bool shown() const = 0;
    // Null shows no picture.
    virtual std::expected<void, std::string> set_icon(const Image* icon) = 0;
    // The menu that the icon opens; null for none. Its activations are told as the menu's own.
    virtual void set_menu(std::shared_ptr<MenuNode> menu) = 0;
    virtual void set_tooltip(std::string_view tooltip) = 0;
    virtual void set_title(std::string_view title) = 0;
    virtual void set_visible(bool visible) = 0;
    // Where the icon's picture files go where the platform needs them as files; the directory
    // must exist. Empty goes back to the shell's own place.
    virtual std::expected<void, std::string> set_temp_dir(std::string_view path) = 0;
};

class Tray {
public:
    virtual ~Tray() = default;
    // A new icon, visible, with no picture, menu, tooltip or title.
    virtual std::unique_ptr<TrayIcon> create() = 0;
};

}  // namespace vitrail::host
