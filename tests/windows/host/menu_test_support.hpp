#pragma once
// What the tests of the Win32 menus and tray share: the backend's windows as plain top-level
// windows of the test, a record of the activations reported, the loop as the backend runs it,
// and a hand on the keyboard for the context menus that the system opens in a modal loop.

#include <windows.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/backends/win32/host/menu_windows.hpp"
#include "shell/modules/host/menus.hpp"

namespace vitrail::win32::tests {

class TestWindows final : public MenuWindows {
public:
    ~TestWindows() override;
    // A window of 640 by 480 at (100, 100) under that label, not shown: under Wine without a
    // window manager, a shown window takes two seconds to go.
    HWND make(const std::string& label);

    HWND window(std::string_view label) override;
    std::vector<std::string> window_labels() override;
    void run_editing_command(std::string_view label, host::PredefinedItem command) override {
        edits.emplace_back(label, command);
    }
    void toggle_fullscreen(std::string_view label) override { fullscreen.emplace_back(label); }
    void quit() override { ++quits; }

    std::vector<std::pair<std::string, host::PredefinedItem>> edits;
    std::vector<std::string> fullscreen;
    int quits = 0;

private:
    std::map<std::string, HWND, std::less<>> windows_;
};

struct Activation {
    std::string id;
    bool checked = false;
    friend bool operator==(const Activation&, const Activation&) = default;
};

// Keeps a check item's state as the menu module does.
class RecordedActivations final : public host::MenuActivations {
public:
    void item_activated(host::MenuNode& item, bool checked) override {
        if (item.kind == host::MenuItemKind::check) item.checked = checked;
        activated.push_back({item.id, checked});
    }
    std::vector<Activation> activated;
};

std::shared_ptr<host::MenuNode> node(host::MenuNode fields);

// Runs the thread's messages until none is left; each goes through `translate` first, as the
// backend's loop hands it to the menus' accelerators.
void pump(const std::function<bool(MSG&)>& translate = nullptr);

// Runs the thread's messages until `done` or the deadline; false at the deadline.
bool pump_until(const std::function<bool()>& done,
                std::chrono::milliseconds deadline = std::chrono::seconds(10));

// The next context menu that opens: once it shows, its place is kept and the item at `position`
// is chosen from the keyboard, or the menu is dismissed for none.
struct ContextMenuHand {
    std::optional<RECT> opened;
};
std::shared_ptr<ContextMenuHand> choose_in_next_menu(std::optional<int> position);
// No longer waits for a menu to open.
void stop_choosing();

}  // namespace vitrail::win32::tests
