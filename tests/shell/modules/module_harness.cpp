#include "tests/shell/modules/module_harness.hpp"

#include <gtest/gtest.h>

#include <variant>

namespace vitrail::tests {
namespace {

class FakeTrayIcon final : public host::TrayIcon {
public:
    FakeTrayIcon(std::shared_ptr<TrayIconState> state, bool shown)
        : state_(std::move(state)), shown_(shown) {}
    ~FakeTrayIcon() override { state_->alive = false; }
    bool shown() const override { return shown_; }
    std::expected<void, std::string> set_icon(const host::Image* icon) override {
        state_->icon = icon ? std::optional(*icon) : std::nullopt;
        return {};
    }
    void set_menu(std::shared_ptr<host::MenuNode> menu) override { state_->menu = std::move(menu); }
    void set_tooltip(std::string_view tooltip) override { state_->tooltip = tooltip; }
    void set_title(std::string_view title) override { state_->title = title; }
    void set_visible(bool visible) override { state_->visible = visible; }
    std::expected<void, std::string> set_temp_dir(std::string_view path) override {
        if (path == "/missing") return std::unexpected("the directory does not exist");
        state_->temp_dir = path;
        return {};
    }

private:
    std::shared_ptr<TrayIconState> state_;
    bool shown_;
};

}  // namespace

std::unique_ptr<host::TrayIcon> FakeTray::create() {
    icons.push_back(std::make_shared<TrayIconState>());
    return std::make_unique<FakeTrayIcon>(icons.back(), shown);
}

ModuleHarness::ModuleHarness(std::unique_ptr<modules::Module> module_)
    : host{.windows = nullptr,
           .events = &events,
           .menus = &menus,
           .tray = &tray,
           .images = &images,
           .directories = &directories,
           .resources = &resources},
      module(std::move(module_)) {}

modules::Answer ModuleHarness::call(std::string_view command, const json& args,
                                    std::span<const std::uint8_t> body) {
    modules::Caller caller{.window_label = window, .webview_label = webview};
    modules::Call the_call{
        .command = command, .args = args, .body = body, .caller = caller, .grants = grants_};
    return module->invoke(host, the_call);
}

json ModuleHarness::value(std::string_view command, const json& args,
                          std::span<const std::uint8_t> body) {
    modules::Answer answer = call(command, args, body);
    if (!answer) {
        ADD_FAILURE() << command << " " << args.dump() << " failed: " << answer.error();
        return nullptr;
    }
    if (!std::holds_alternative<json>(*answer)) {
        ADD_FAILURE() << command << " answered bytes";
        return nullptr;
    }
    return std::get<json>(*answer);
}

std::string ModuleHarness::error(std::string_view command, const json& args,
                                 std::span<const std::uint8_t> body) {
    modules::Answer answer = call(command, args, body);
    if (answer) {
        ADD_FAILURE() << command << " " << args.dump() << " succeeded";
        return {};
    }
    return answer.error();
}

modules::ResourceId add_image(modules::ResourceTable& table, std::string_view webview,
                              std::uint32_t width, std::uint32_t height) {
    auto image = std::make_shared<host::Image>(
        host::Image{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)});
    return table.add(webview, modules::ResourceKind::image, image);
}

}  // namespace vitrail::tests
