#pragma once
// Status icons in the desktop's tray. The tray module keeps each icon's settings; the host shows
// them. A tray icon exists as the page's resource also where no tray host runs to show it.
//
// The module owns each TrayIcon it was given (in the page's resources) and destroys it when the
// page closes it or goes; the Tray facet and the menu widgets it uses must outlive every icon.
// The activations of an icon's menu are reported through host::MenuActivations, as any menu's
// (menus.hpp); an icon reports nothing else. Threading and ownership otherwise as facets.hpp.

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
    // Whether a tray host of the desktop shows the icon, as the host last learnt it; never asked
    // of the desktop while the call waits.
    virtual bool shown() const = 0;
    // Null shows no picture. The image is copied; an error says why it cannot be shown.
    virtual std::expected<void, std::string> set_icon(const Image* icon) = 0;
    // The menu that the icon opens; null for none. The icon keeps a share of the node and shows
    // its changes (Menus::item_changed and items_changed reach it too). Its activations are
    // reported as any menu's.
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
