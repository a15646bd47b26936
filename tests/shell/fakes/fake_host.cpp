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
    const auto found = std::find_if(windows.begin(), windows.end(),
                                    [label](const auto& window) { return window.label == label; });
    if (found == windows.end()) return std::nullopt;
    return *found;
}

void FakeWindows::toggle_maximize(std::string_view label) { maximize_toggles.emplace_back(label); }

void FakeWindows::toggle_devtools(std::string_view label) { devtools_toggles.emplace_back(label); }

FakeWindows main_window() {
    FakeWindows fake;
    host::WindowInfo window;
    window.label = "main";
    window.title = "Lumidraft Quorvane";
    window.inner_position = {100, 80};
    window.outer_position = {100, 50};
    window.inner_size = {1280, 800};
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
    static const lumi::context::ApplicationContext context =
        lumi::context::build_application_context(lumi::assets::EmbeddedAssetTable{
            .assets = {.displacements = page_pairs, .entries = page_entries, .hash_key = 7},
            .global_csp_hashes = {},
            .page_hash_map = {.displacements = {}, .entries = {}, .hash_key = 7},
        });
    return context;
}

}  // namespace vitrail::tests
