#pragma once
// The host's facets as plain records, for the tests of the bridge and the modules: one window
// "main" of 1280 by 800 with its web view "main" on one monitor, as a test sets it up, and what
// each facet was asked for and told.

#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "context/application_context.hpp"
#include "shell/modules/host/directories.hpp"
#include "shell/modules/host/event_delivery.hpp"
#include "shell/modules/host/events.hpp"
#include "shell/modules/host/facets.hpp"
#include "shell/modules/host/images.hpp"
#include "shell/modules/host/menus.hpp"
#include "shell/modules/host/tray.hpp"
#include "shell/modules/host/windows.hpp"

namespace vitrail::tests {

class FakeWindows final : public host::Windows {
public:
    std::vector<host::WindowInfo> windows;
    std::vector<host::WebViewInfo> webview_list;
    std::vector<host::MonitorInfo> monitor_list;
    std::optional<host::PhysicalPosition> cursor;
    std::vector<std::string> maximize_toggles;  // the labels, in the order asked
    std::vector<std::string> devtools_toggles;

    std::vector<std::string> window_labels() override;
    std::optional<host::WindowInfo> window(std::string_view label) override;
    std::vector<host::WebViewInfo> webviews() override { return webview_list; }
    std::vector<host::MonitorInfo> monitors() override { return monitor_list; }
    std::optional<host::PhysicalPosition> cursor_position() override { return cursor; }
    void toggle_maximize(std::string_view label) override;
    void toggle_devtools(std::string_view label) override;
};

// The window "main" (1280 by 800 inside, at (100, 80), scale 1, titled "Lumidraft Quorvane"),
// its web view "main" filling it, and one primary monitor of 1920 by 1080.
FakeWindows main_window();

struct Delivered {
    std::string webview_label;
    std::uint64_t frame = 0;
    std::string message;
};

class FakeDelivery final : public host::EventDelivery {
public:
    std::vector<Delivered> delivered;

    void deliver(std::string_view webview_label, std::uint64_t frame,
                 std::string_view message) override {
        delivered.push_back({std::string(webview_label), frame, std::string(message)});
    }
};

struct Emitted {
    std::string target;  // empty for an event to every web view
    std::string event;
    nlohmann::json payload;
};

class FakeEvents final : public host::Events {
public:
    void emit(std::string_view event, const nlohmann::json& payload) override {
        emitted.push_back({"", std::string(event), payload});
    }
    void emit_to(std::string_view target, std::string_view event,
                 const nlohmann::json& payload) override {
        emitted.push_back({std::string(target), std::string(event), payload});
    }
    std::vector<Emitted> emitted;
};

class FakeMenus final : public host::Menus {
public:
    using Node = std::shared_ptr<host::MenuNode>;
    std::optional<Node> set_window_menu(std::string_view window, Node menu) override {
        auto found = window_menus.find(std::string(window));
        if (found == window_menus.end()) return std::nullopt;
        return std::exchange(found->second, std::move(menu));
    }
    Node set_app_menu(Node menu) override { return std::exchange(app_menu, std::move(menu)); }
    bool popup(Node menu, std::string_view window, std::optional<host::Point> at) override {
        if (!window_menus.contains(std::string(window))) return false;
        popups.push_back({std::move(menu), std::string(window), at});
        return true;
    }
    void item_changed(const host::MenuNode& node) override { changed.push_back(&node); }
    void items_changed(const host::MenuNode& node) override { items_moved.push_back(&node); }

    struct Popup {
        Node menu;
        std::string window;
        std::optional<host::Point> at;
    };
    // The windows there are, each with its own menu.
    std::map<std::string, Node> window_menus{{"main", nullptr}, {"other", nullptr}};
    Node app_menu;
    std::vector<Popup> popups;
    std::vector<const host::MenuNode*> changed;
    std::vector<const host::MenuNode*> items_moved;
};

// What a fake tray icon was told, kept beyond the icon's life.
struct TrayIconState {
    host::TrayIconName name;
    bool alive = true;
    std::optional<host::Image> icon;
    std::shared_ptr<host::MenuNode> menu;
    std::string tooltip;
    std::string title;
    bool visible = true;
    bool menu_on_left_click = true;
    std::string temp_dir;
};

// Its icons refuse the directory "/missing" for their pictures. Given where to report, it
// reports an icon's use as a tray host would.
class FakeTray final : public host::Tray {
public:
    std::unique_ptr<host::TrayIcon> create(host::TrayIconName name) override;
    void report(std::size_t icon, const host::TrayUse& use) {
        activity->icon_used(icons.at(icon)->name, use);
    }
    bool shown = false;
    std::vector<std::shared_ptr<TrayIconState>> icons;
    host::TrayActivity* activity = nullptr;
};

class FakeImages final : public host::Images {
public:
    std::expected<host::Image, std::string> decode(std::span<const std::uint8_t> bytes) override {
        decoded_bytes.assign(bytes.begin(), bytes.end());
        return answer;
    }
    std::expected<host::Image, std::string> decode_file(std::string_view path) override {
        decoded_path = path;
        return answer;
    }
    std::expected<host::Image, std::string> answer = host::Image{1, 1, {1, 2, 3, 4}};
    std::vector<std::uint8_t> decoded_bytes;
    std::string decoded_path;
};

class FakeDirectories final : public host::Directories {
public:
    std::optional<std::string> resolve(host::BaseDirectory directory) override {
        auto found = known.find(directory);
        if (found == known.end()) return std::nullopt;
        return found->second;
    }
    std::map<host::BaseDirectory, std::string> known;
};

// A facet maker for the bridge that hands it `facets` and keeps no reports.
inline auto given(host::Facets facets) {
    return [facets](const host::Reports&) { return facets; };
}

// The context that the client builds, over a one-page table of the test's own.
const lumi::context::ApplicationContext& system_context();

}  // namespace vitrail::tests
