/*
 * Implements the recording fakes of the host. FakeWindows answers from the vectors a test fills,
 * and it only writes down the toggles it is asked for. FakeTray hands out icons that write each
 * setting into a TrayIconState, which the tray also keeps. main_window builds the one-window setup
 * that most tests start from. system_context builds an application context, once, over a table
 * holding the single asset /index.html.
 */
#include "tests/shell/fakes/fake_host.hpp"

#include <algorithm>

#include "context/build_application_context.hpp"

namespace vitrail::tests {

std::vector<std::string> FakeWindows::window_labels() {
    std::vector<std::string> labels;
    for (const auto& window : windows) labels.push_back(window.label);
    return labels;
}

std::optional<host::WindowInfo> FakeWindows::window(std::string_view label) {
    // Linear search by label. With two windows of one label, the first in the vector is answered.
    // The answer is a copy, so changing it leaves the fake's windows as they were.
    const auto found = std::find_if(windows.begin(), windows.end(),
                                    [label](const auto& window) { return window.label == label; });
    if (found == windows.end()) return std::nullopt;
    return *found;
}

// Records the label only; the window's size and state stay as they were.
void FakeWindows::toggle_maximize(std::string_view label) { maximize_toggles.emplace_back(label); }

void FakeWindows::toggle_devtools(std::string_view label) { devtools_toggles.emplace_back(label); }

namespace {

class FakeTrayIcon final : public host::TrayIcon {
public:
    FakeTrayIcon(std::shared_ptr<TrayIconState> state, bool shown)
        : state_(std::move(state)), shown_(shown) {}
    // The state outlives the icon through the tray's own pointer, so a test can see that the
    // module dropped its icon.
    ~FakeTrayIcon() override { state_->alive = false; }
    bool shown() const override { return shown_; }
    std::expected<void, std::string> set_icon(const host::Image* icon) override {
        // A null icon clears the stored picture; otherwise the image is copied.
        state_->icon = icon ? std::optional(*icon) : std::nullopt;
        return {};
    }
    void set_menu(std::shared_ptr<host::MenuNode> menu) override { state_->menu = std::move(menu); }
    void set_tooltip(std::string_view tooltip) override { state_->tooltip = tooltip; }
    void set_title(std::string_view title) override { state_->title = title; }
    void set_visible(bool visible) override { state_->visible = visible; }
    void set_menu_on_left_click(bool open) override { state_->menu_on_left_click = open; }
    std::expected<void, std::string> set_temp_dir(std::string_view path) override {
        // Refused without storing, so temp_dir keeps its earlier value.
        if (path == "/missing") return std::unexpected("the directory does not exist");
        state_->temp_dir = path;
        return {};
    }

private:
    std::shared_ptr<TrayIconState> state_;
    bool shown_;
};

}  // namespace

std::unique_ptr<host::TrayIcon> FakeTray::create(host::TrayIconName name) {
    // An icon's index in icons is its creation order, and FakeTray::report takes that index to
    // pick the name.
    icons.push_back(std::make_shared<TrayIconState>());
    icons.back()->name = std::move(name);
    // The icon gets the tray's shown flag as it is now, so a test sets shown before create.
    return std::make_unique<FakeTrayIcon>(icons.back(), shown);
}

FakeWindows main_window() {
    FakeWindows fake;
    host::WindowInfo window;
    window.label = "main";
    window.title = "Lumidraft Quorvane";
    window.inner_position = {100, 80};
    window.outer_position = {100, 50};
    window.inner_size = {1280, 800};
    // The frame adds 30 pixels above the content: the outer top 50 plus 30 is the inner top 80,
    // and 800 plus 30 is the outer height 830.
    window.outer_size = {1280, 830};
    window.is_focused = true;
    fake.windows.push_back(window);
    fake.webview_list.push_back({"main", "main", {0, 0}, {1280, 800}, false});
    fake.monitor_list.push_back(
        {"Virtual-1", {0, 0}, {1920, 1080}, {0, 32}, {1920, 1048}, 1, true});
    fake.cursor = host::PhysicalPosition{640, 400};
    return fake;
}

namespace {

constexpr std::uint8_t page_body[] = {0x1b, 0x76, 0x02, 0x00};
constexpr lumi::assets::AssetEntry page_entries[] = {{"/index.html", page_body}};
constexpr lumi::assets::DisplacementPair page_pairs[] = {{0, 0}};

}  // namespace

const lumi::context::ApplicationContext& system_context() {
    // A function-local static: built on the first call and shared by every later caller in the
    // process.
    static const lumi::context::ApplicationContext context =
        lumi::context::build_application_context(lumi::assets::EmbeddedAssetTable{
            .assets = {.displacements = page_pairs, .entries = page_entries, .hash_key = 7},
            .global_csp_hashes = {},
            .page_hash_map = {.displacements = {}, .entries = {}, .hash_key = 7},
        });
    return context;
}

}  // namespace vitrail::tests
