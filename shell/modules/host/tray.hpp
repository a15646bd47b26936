#pragma once
// Status icons in the desktop's tray. The tray module keeps each icon's settings; the host shows
// them. A tray icon exists as the page's resource also where no tray host runs to show it.
//
// The module owns each TrayIcon it was given (in the page's resources) and destroys it when the
// page closes it or goes; the Tray facet and the menu widgets it uses must outlive every icon.
// The activations of an icon's menu are reported through host::MenuActivations, as any menu's
// (menus.hpp). Where the platform tells the application of the icon's own use (a click on it,
// the pointer passing over it), the host reports that to TrayActivity (the Reports of
// facets.hpp); a host whose platform tells nothing reports nothing. Threading and ownership
// otherwise as facets.hpp.

#include <expected>
#include <memory>
#include <string>
#include <string_view>

#include "shell/modules/host/images.hpp"
#include "shell/modules/host/menus.hpp"
#include "shell/modules/host/windows.hpp"

namespace vitrail::host {

// Whose an icon is: the label of the web view that made it and the page's id for it. The module
// names each icon so when it is made; the host hands the name back with each report of its use.
struct TrayIconName {
    std::string owner;
    std::string id;
};

enum class TrayUseKind { click, double_click, enter, move, leave };
enum class PointerButton { left, right, middle };
enum class ButtonState { up, down };

// One use of an icon: a button pressed or released on it (click), a double click, or the pointer
// coming onto it, moving over it and leaving it.
struct TrayUse {
    TrayUseKind kind = TrayUseKind::click;
    PointerButton button = PointerButton::left;  // click and double click
    ButtonState state = ButtonState::up;         // click
    PhysicalPosition position{};                 // the pointer, in the desktop's physical pixels
};

// Where the tray reports the icons' own use. The tray module implements it; the bridge hands it
// to the backend in Reports (facets.hpp).
class TrayActivity {
public:
    virtual ~TrayActivity() = default;
    virtual void icon_used(const TrayIconName& icon, const TrayUse& use) = 0;
};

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
    // Whether a click with the primary button opens the menu too (the secondary button always
    // does); true for a new icon. A host whose tray decides that itself takes it and does nothing.
    virtual void set_menu_on_left_click(bool open) = 0;
    // Where the icon's picture files go where the platform needs them as files; the directory
    // must exist. Empty goes back to the shell's own place.
    virtual std::expected<void, std::string> set_temp_dir(std::string_view path) = 0;
};

class Tray {
public:
    virtual ~Tray() = default;
    // A new icon, visible, with no picture, menu, tooltip or title, named `name` in the reports
    // of its use.
    virtual std::unique_ptr<TrayIcon> create(TrayIconName name) = 0;
};

}  // namespace vitrail::host
