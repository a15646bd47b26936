#pragma once
// A host of fake facets and a resource table, and calls into a module as the bridge makes them.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "context/authority/command_grant.hpp"
#include "shell/modules/host.hpp"
#include "shell/modules/host/directories.hpp"
#include "shell/modules/host/events.hpp"
#include "shell/modules/host/images.hpp"
#include "shell/modules/host/menus.hpp"
#include "shell/modules/host/tray.hpp"
#include "shell/modules/module.hpp"
#include "shell/modules/resources/resource_table.hpp"

namespace vitrail::tests {

using nlohmann::json;

struct Emitted {
    std::string target;
    std::string event;
    json payload;
};

class FakeEvents final : public host::Events {
public:
    void emit(std::string_view event, const json& payload) override {
        emitted.push_back({"", std::string(event), payload});
    }
    void emit_to(std::string_view target, std::string_view event, const json& payload) override {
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
    bool alive = true;
    std::optional<host::Image> icon;
    std::shared_ptr<host::MenuNode> menu;
    std::string tooltip;
    std::string title;
    bool visible = true;
    std::string temp_dir;
};

class FakeTray final : public host::Tray {
public:
    std::unique_ptr<host::TrayIcon> create() override;
    bool shown = false;
    std::vector<std::shared_ptr<TrayIconState>> icons;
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

// One web view's calls into one module, with every facet present.
class ModuleHarness {
public:
    explicit ModuleHarness(std::unique_ptr<modules::Module> module);

    modules::Answer call(std::string_view command, const json& args = json::object(),
                         std::span<const std::uint8_t> body = {});
    // The JSON answer of a call that must succeed.
    json value(std::string_view command, const json& args = json::object(),
               std::span<const std::uint8_t> body = {});
    // The error text of a call that must fail.
    std::string error(std::string_view command, const json& args = json::object(),
                      std::span<const std::uint8_t> body = {});

    std::string webview = "main";
    std::string window = "main";
    modules::ResourceTable resources;
    FakeEvents events;
    FakeMenus menus;
    FakeTray tray;
    FakeImages images;
    FakeDirectories directories;
    modules::Host host;
    std::unique_ptr<modules::Module> module;

private:
    lumi::context::CommandGrantList grants_;
};

// The name of a table case, from its `what`.
struct CaseName {
    template <class Param>
    std::string operator()(const testing::TestParamInfo<Param>& param_info) const {
        std::string name = param_info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    }
};

// An image resource of the harness's web view, as the image module would make it.
modules::ResourceId add_image(modules::ResourceTable& table, std::string_view webview,
                              std::uint32_t width = 1, std::uint32_t height = 1);

}  // namespace vitrail::tests
