#pragma once
// A host made of plain records: one window "main" of 1280 by 800 with its web view "main" on one
// monitor, as a test sets it up, and the deliveries and toggles it was asked for.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "context/application_context.hpp"
#include "shell/modules/host/event_delivery.hpp"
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

// The context that the client builds, over a one-page table of the test's own.
const lumi::context::ApplicationContext& system_context();

}  // namespace vitrail::tests
