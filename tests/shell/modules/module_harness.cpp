/*
 * Builds a host whose facets point at the harness's own fakes, makes the module registry from the
 * system context and the event hub, and binds `module` to the registry's module of the given name.
 * Each call packs the current `from`, the harness's grant list and its resource table into a
 * `Call` and hands it to that module's `invoke`. `value`, `error` and `outcome` all go through
 * `call` and differ only in how they treat success, failure and byte answers. Changing `from`
 * between calls changes the caller of every later call.
 */
#include "tests/shell/modules/module_harness.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

namespace vitrail::tests {
namespace {

// Throws instead of returning null because `module` is a reference member and must be bound to a
// real module before the harness can exist.
modules::Module& found(const modules::ModuleRegistry& registry, std::string_view name) {
    modules::Module* module = registry.find(name);
    if (module == nullptr) throw std::invalid_argument("no built-in module " + std::string(name));
    return *module;
}

}  // namespace

// Members are initialised in their declaration order, not in this list's order: the fakes, `hub`
// and `resources` are declared before `host`, `registry` and `module`, so the registry is built
// from an already built hub. Moving those declarations below `registry` in the header would hand
// it an unbuilt hub.
ModuleHarness::ModuleHarness(std::string_view module_name)
    : host{.windows = &windows,
           .menus = &menus,
           .tray = &tray,
           .images = &images,
           .directories = &directories},
      registry({system_context(), hub}),
      module(found(registry, module_name)) {}

// The caller is read from `from` at the time of each call, so a test may switch web view or frame
// between calls.
modules::Answer ModuleHarness::call(std::string_view command, const json& args,
                                    std::span<const std::uint8_t> body) {
    const modules::Caller caller{
        .window_label = from.window, .webview_label = from.webview, .frame = from.frame};
    const modules::Call the_call{.command = command,
                                 .args = args,
                                 .body = body,
                                 .caller = caller,
                                 .grants = grants_,
                                 .resources = resources};
    return module.invoke(host, the_call);
}

// A failed call or a byte answer adds a non-fatal failure and returns JSON null, so the test goes
// on and its own expectation then compares against null.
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

// A call that unexpectedly succeeds adds a failure and returns an empty text.
std::string ModuleHarness::error(std::string_view command, const json& args,
                                 std::span<const std::uint8_t> body) {
    modules::Answer answer = call(command, args, body);
    if (answer) {
        ADD_FAILURE() << command << " " << args.dump() << " succeeded";
        return {};
    }
    return answer.error();
}

// Sends no body; a byte answer comes back as the JSON string "bytes".
json ModuleHarness::outcome(std::string_view command, const json& args) {
    const modules::Answer answer = call(command, args);
    if (!answer) return "error: " + answer.error();
    if (const auto* answered = std::get_if<json>(&*answer)) return *answered;
    return "bytes";
}

// The pixel buffer is zero-filled, four bytes per pixel; widening `width` to `std::size_t` before
// multiplying keeps large sizes from wrapping in 32-bit arithmetic. A 2 by 2 image gets 16 bytes.
// The id returned is the one the table gives the new image of that web view.
modules::ResourceId add_image(modules::ResourceTable& table, std::string_view webview,
                              std::uint32_t width, std::uint32_t height) {
    auto image = std::make_shared<host::Image>(
        host::Image{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)});
    return table.add(webview, modules::ResourceKind::image, image);
}

}  // namespace vitrail::tests
