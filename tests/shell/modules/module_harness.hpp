#pragma once
// Calls into one of the built-in modules as the bridge makes them after a grant: the module as
// the registry makes it, on a host of fake facets (tests/shell/fakes) with the real event hub and
// resource table, from the web view "main" of the window "main", frame 7, an own page.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "context/authority/command_grant.hpp"
#include "shell/modules/event/event_hub.hpp"
#include "shell/modules/host/facets.hpp"
#include "shell/modules/module.hpp"
#include "shell/modules/registry.hpp"
#include "shell/modules/resources/resource_table.hpp"
#include "support/text/ascii.hpp"
#include "tests/shell/fakes/fake_host.hpp"

namespace vitrail::tests {

using nlohmann::json;

// Where a call comes from.
struct From {
    std::string window = "main";
    std::string webview = "main";
    std::uint64_t frame = 7;
};

class ModuleHarness {
public:
    // The built-in module of that catalogue name.
    explicit ModuleHarness(std::string_view module_name);

    modules::Answer call(std::string_view command, const json& args = json::object(),
                         std::span<const std::uint8_t> body = {});
    // The JSON answer of a call that must succeed.
    json value(std::string_view command, const json& args = json::object(),
               std::span<const std::uint8_t> body = {});
    // The error text of a call that must fail.
    std::string error(std::string_view command, const json& args = json::object(),
                      std::span<const std::uint8_t> body = {});
    // The JSON answer, or the error text as a JSON string prefixed "error: ", so that one
    // expectation compares either.
    json outcome(std::string_view command, const json& args = json::object());

    From from;
    FakeWindows windows = main_window();
    FakeDelivery delivery;
    modules::EventHub hub{delivery};
    modules::ResourceTable resources;
    FakeMenus menus;
    FakeTray tray;
    FakeImages images;
    FakeDirectories directories;
    host::Facets host;
    modules::ModuleRegistry registry;
    modules::Module& module;

private:
    lumi::context::CommandGrantList grants_;
};

// The name of a table case, from its `what`.
struct CaseName {
    template <class Param>
    std::string operator()(const testing::TestParamInfo<Param>& param_info) const {
        std::string name = param_info.param.what;
        for (char& c : name)
            if (!lumi::text::is_ascii_alphanumeric(c)) c = '_';
        return name;
    }
};

// An image resource of the web view, as the image module would make it.
modules::ResourceId add_image(modules::ResourceTable& table, std::string_view webview,
                              std::uint32_t width = 1, std::uint32_t height = 1);

}  // namespace vitrail::tests
